#pragma once
// The goal display at the top of the level screen. Until its goal and progress groups are
// built it holds one placeholder group of each, which keep, in order, the hits and move
// changes that reached them, so that what the presentation reports to the display can be
// seen. Render thread only.
//
//   display->m_pTargetGroup->TargetCallback(TARGET_HIT_INFO::create(0, 1));
//   display->m_pProgressGroup->UpdateMove(0, 12);

#include <utility>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/Object.h"
#include "engine/Rc.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/LayerKindLoader.h"

// A piece reached a goal: the goal's index and the amount it adds.
class TARGET_HIT_INFO : public engine::Object {
public:
    static TARGET_HIT_INFO* create(int targetIndex, int count) {
        return engine::autoreleased(new TARGET_HIT_INFO(targetIndex, count));
    }
    const int m_iTargetIndex;
    const int m_iCount;

private:
    TARGET_HIT_INFO(int targetIndex, int count) : m_iTargetIndex(targetIndex), m_iCount(count) {}
};

class KQTargetLayer : public KQCCBDialog {
public:
    // The goals of the level; this placeholder keeps each hit as (goal index, amount).
    class TargetGroupBase : public engine::Object {
    public:
        explicit TargetGroupBase(KQTargetLayer* display) : m_pDisplay(display) {}
        // A piece arrived: the object is its TARGET_HIT_INFO.
        virtual void TargetCallback(engine::Object* hitInfo);
        const std::vector<std::pair<int, int>>& GetHits() const { return m_vecHits; }
        // The layer effects fly in, and a board point (content units) there; this placeholder
        // has no layout: the display is the layer and points stay as they are.
        virtual engine::Node* GetBackLayer() { return m_pDisplay; }
        virtual engine::Point ConvertFromMapSpace(engine::Point point) { return point; }
        // The goal of an object type (-1: none), where it stands, and the scale a board object
        // needs there; the placeholder has no goals.
        virtual int GetTargetIndex(int32_t, bool) { return -1; }
        virtual engine::Point GetTargetPos(int) { return {}; }
        virtual engine::Size GetScaleOnObject() { return {1, 1}; }
        // The clamp counter: shown or hidden, where clamps fly to and from, and the count it
        // shows; this placeholder keeps each count it was given (a reset as 0).
        virtual void ShowClampTop(bool) {}
        virtual engine::Point GetClampTopPoint() { return {}; }
        virtual void SetClampCount(int count) { m_vecClampCounts.push_back(count); }
        virtual void ResetClampCount() { m_vecClampCounts.push_back(0); }
        const std::vector<int>& GetClampCounts() const { return m_vecClampCounts; }

    protected:
        KQTargetLayer* m_pDisplay;  // the owning display, not owned

    private:
        std::vector<std::pair<int, int>> m_vecHits;
        std::vector<int> m_vecClampCounts;
    };

    // The moves and stars of the level; this placeholder keeps each move change as (delay,
    // moves).
    class ProgressGroupBase : public engine::Object {
    public:
        explicit ProgressGroupBase(KQTargetLayer* display) : m_pDisplay(display) {}
        // Shows the moves left after the delay.
        virtual void UpdateMove(float delay, int moves);
        const std::vector<std::pair<float, int>>& GetMoveChanges() const { return m_vecMoves; }
        // Where the moves label stands in the goal group's layer; none in this placeholder.
        virtual engine::Point GetMoveLabelPos() { return {}; }

    protected:
        KQTargetLayer* m_pDisplay;  // the owning display, not owned

    private:
        std::vector<std::pair<float, int>> m_vecMoves;
    };

    static KQTargetLayer* create() { return initialised(new KQTargetLayer()); }
    std::string className() const override { return "KQTargetLayer"; }

    // The display's part of leaving the level; the placeholder has nothing to take away.
    virtual void ExitLevel() {}

    // The groups in use.
    TargetGroupBase* m_pTargetGroup;
    ProgressGroupBase* m_pProgressGroup;

protected:
    KQTargetLayer();

private:
    engine::Rc<TargetGroupBase> m_pNormalTargetGroup;
    engine::Rc<ProgressGroupBase> m_pNormalProgressGroup;
};
KQ_DECLARE_NODE_LOADER(KQTargetLayer, engine::LayerKindLoader)
