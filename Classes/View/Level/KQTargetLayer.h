#pragma once
// The goal display at the top of the level screen: the level's goals with their counts, the
// progress towards the stars, the moves left and a guide character. It draws no goal itself:
// it owns one goal group and one progress group of each kind of level (normal, boss and,
// with the build's climber switch, climber), of the variants the build configuration names,
// picks the pair of the level being started, hides the others and forwards the presentation's
// calls to that pair. Render thread only.
//
//   display->CreateByLevel(level);                 // at each level start
//   display->m_pTargetGroup->TargetCallback(TARGET_HIT_INFO::create(0, 1));
//   float wait = display->UpdateTargetData();      // after a move: seconds to wait

#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQBaseDef.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/Object.h"
#include "engine/Rc.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;
class KQLevelRuntime;
class KQMapLayer;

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
    // The goals of one kind of level. Points are in the back layer's coordinates; the scale on
    // object is what an object view of the board's content layer needs in the back layer to
    // keep its size on the screen. A group binds only the members its display assigns.
    class TargetGroupBase : public engine::Object {
    public:
        explicit TargetGroupBase(KQTargetLayer* display) : m_pDisplay(display) {}

        // Once, after the scene file is bound: the member check (fatal "miss control").
        virtual void AfterCreate() = 0;
        virtual void SetVisible(bool visible) = 0;
        // At each level start that uses the group: replaces the per-level content.
        virtual void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) = 0;
        // The goal an object of the type counts for; -1 for none.
        virtual int GetTargetIndex(KQOBJECT_TYPE type, bool climber) = 0;
        // A piece arrived: the object is its TARGET_HIT_INFO.
        virtual void TargetCallback(engine::Object* hitInfo) = 0;
        virtual engine::Node* GetBackLayer() = 0;
        virtual engine::Point GetTargetPos(int index) = 0;
        virtual engine::Size GetScaleOnObject() = 0;
        // The amount shown as collected (the boss: the damage dealt).
        virtual int TargetGotCount() = 0;
        virtual int GetBossState() = 0;
        virtual void ExitLevel() = 0;
        // Between the back layer and the board view's content layer, through the screen;
        // fatal "map layer is null!" without a board view.
        virtual engine::Point ConvertToMapSpace(engine::Point point);
        virtual engine::Point ConvertFromMapSpace(engine::Point point);
        // After a move: seconds the group's animation needs.
        virtual float UpdateTargetData() { return 0; }
        virtual bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                               engine::Node* node);
        virtual engine::TimelineCallback onResolveCCBCCCallFuncSelector(engine::Object* target,
                                                                        const std::string& name);

        // The clamp counter: its frame shown or hidden, the frame's position ((0, 0) unbound),
        // a count that never goes down (logged), "0".
        void ShowClampTop(bool visible);
        engine::Point GetClampTopPoint() const;
        virtual void SetClampCount(int count);
        virtual void ResetClampCount();

        // Shared by every goal group: the tick's offset from its goal, the bitmap font and
        // colour of count labels and of a completed goal's label.
        static engine::Point s_kLabelOffset;
        static std::string s_strCountFont;
        static engine::Color3B s_kCountColor;
        static std::string s_strDoneFont;
        static engine::Color3B s_kDoneColor;
        // The built-in values again (tests).
        static void ResetSharedStyle();

    protected:
        // Whether the member assignment comes from this group's display.
        bool FromDisplay(engine::Object* target) const;
        // A label member wrapped and added to the display.
        KQLabel* BindLabel(const std::string& name, engine::Node* node);
        // The clamp frame, counter and hit node under the names the group uses for them.
        bool BindClampMembers(const std::string& name, engine::Node* node, const char* top,
                              const char* count, const char* hit);
        // The clamp frame hidden, the counter at "0" and z-order 2000.
        void ResetClamps();
        // A count label's bump where it stands: to 0.6, 1.8 and 1 times its scale in 0.01,
        // 0.02 and 0.1 s, composed against the rest scale.
        static void BumpCountLabel(engine::Node* label, engine::Size restScale,
                                   engine::Size labelScale);
        // The particle file at the point of the parent, removing itself when done.
        static void AddParticle(const char* file, engine::Node* parent, engine::Point point, int z);

        engine::Rc<engine::Node> m_pClampTop;
        KQLabel* m_pClampCount = nullptr;  // a child of the display
        engine::Rc<engine::Node> m_pHit;
        KQTargetLayer* m_pDisplay;  // the owning display, not owned
    };

    // The moves and the progress towards the stars of one kind of level.
    class ProgressGroupBase : public engine::Object {
    public:
        explicit ProgressGroupBase(KQTargetLayer* display) : m_pDisplay(display) {}

        virtual void AfterCreate() = 0;
        virtual void SetVisible(bool visible) = 0;
        virtual void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) = 0;
        // The moves left of the current level, with a bump when they change.
        virtual void UpdateMove() = 0;
        // Shows the moves after the delay.
        virtual void UpdateMove(float delay, int moves) = 0;
        virtual void UpdateStarPercentage() = 0;
        // Where the move counter stands, in the current goal group's back layer.
        virtual engine::Point GetMoveLabelPos() = 0;
        virtual void ExitLevel() = 0;
        virtual bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                               engine::Node* node);
        virtual engine::TimelineCallback onResolveCCBCCCallFuncSelector(engine::Object* target,
                                                                        const std::string& name);

        // The moves left as "%d" while the level has moves left or a move limit, else the
        // localized "Max".
        static std::string GetLeftMoveStr(const std::shared_ptr<KQLevelRuntime>& level);

    protected:
        bool FromDisplay(engine::Object* target) const;
        KQLabel* BindLabel(const std::string& name, engine::Node* node);
        // The star percent of the current level: truncate(G * 100 * U), G the current goal
        // group's amount collected and U the level's unit target value; 0 without a level.
        int CurrentStarPercent() const;
        // The label's place in the back layer of the current goal group; (0, 0) without one.
        engine::Point InGoalBackLayer(KQLabel* label) const;
        // The label's bump: to `peak` times the scale in 0.05 s, back in `back` seconds.
        static void BumpLabel(KQLabel* label, float scale, float peak, float back);

        KQTargetLayer* m_pDisplay;  // the owning display, not owned
    };

    static KQTargetLayer* create() { return initialised(new KQTargetLayer()); }
    ~KQTargetLayer() override;
    std::string className() const override { return "KQTargetLayer"; }

    // Members go to the node helper, then to every group; the display keeps "m_pNPCGirl" and
    // "m_pYummyTargetBackground". Timeline callbacks: the goal groups, then the progress
    // groups, in list order, then the node helper.
    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    engine::TimelineCallback resolveTimelineCallback(engine::Object* target,
                                                     const std::string& name) override;
    // Every group's member check.
    void AfterCreate() override;

    // Picks and fills the pair of groups of the level.
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level);
    // The goal group's refresh, then the moves; the seconds the goal group's animation needs.
    float UpdateTargetData();
    // The guide character: appears when input first opens, wins or fails at the level end.
    void OnAnimationStateChanged(KQLEVEL_ANIM_STATE state);
    // Starts the guide character's timeline; false for no name or the one running (logged).
    bool PlayGirlAnim(const char* name);
    // "Exit" after 0.7 s on boss levels, else 0.1 s; the groups' exit at once.
    void ExitLevel();
    // The settings button.
    void onSetup(engine::Node* sender);

    // The level being played (the runtime's); null while none.
    static std::shared_ptr<KQLevelRuntime> GetCurrentLevel();
    // For a member name of the prefix and a number 1 to count, the number - 1; else -1.
    static int NumberedMember(const std::string& name, const char* prefix, int count);
    // The board view of the presentation; null while none.
    static KQMapLayer* GetMapLayer();

    TargetGroupBase* m_pTargetGroup;
    ProgressGroupBase* m_pProgressGroup;
    // Normal, boss, climber (null without the climber switch).
    std::vector<TargetGroupBase*> m_kTargetGroups;
    std::vector<ProgressGroupBase*> m_kProgressGroups;

protected:
    KQTargetLayer();

private:
    engine::Rc<TargetGroupBase> m_pNormalTargetGroup;
    engine::Rc<TargetGroupBase> m_pBossTargetGroup;
    engine::Rc<TargetGroupBase> m_pClimberTargetGroup;
    engine::Rc<ProgressGroupBase> m_pNormalProgressGroup;
    engine::Rc<ProgressGroupBase> m_pBossProgressGroup;
    engine::Rc<ProgressGroupBase> m_pClimberProgressGroup;
    engine::Rc<engine::Node> m_pNPCGirl;
    engine::Rc<engine::Node> m_pYummyTargetBackground;
    bool m_bAppearPending = false;
    int m_iGameType = 0;
};
KQ_DECLARE_NODE_LOADER(KQTargetLayer, engine::LayerKindLoader)
