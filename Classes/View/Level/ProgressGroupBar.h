#pragma once
// The progress of a normal level as a straight bar towards the three stars, with its
// percentage, the stars reached, the moves left and the level number. "m_pStarProgressSprite"
// (replaced on the screen by a progress timer), "m_pMoveLabel", "m_pPercentageLabel",
// "m_pStar1" ... "3", "m_pStarGray1" ... "3", "m_pProgressNode" and "m_pMoveNode" are
// required (fatal "miss control"); "m_pLevelNo", "m_pTimeSprite" and "m_pMoveEffect" are
// optional. The stars' timeline callbacks "onEffectStar1" ... "3" spark at the star.
// Render thread only.

#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"

class ProgressGroupBar : public KQTargetLayer::ProgressGroupBase {
public:
    static constexpr int kStarCount = 3;

    static ProgressGroupBar* create(KQTargetLayer* display) {
        return engine::autoreleased(new ProgressGroupBar(display));
    }
    ~ProgressGroupBar() override;

    void AfterCreate() override;
    void SetVisible(bool visible) override;
    // The star values of the level (exactly four, else fatal) and the stars placed by them.
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    void UpdateMove() override;
    void UpdateMove(float delay, int moves) override;
    // The timer and the percentage label; each star newly reached appears with its sound.
    void UpdateStarPercentage() override;
    engine::Point GetMoveLabelPos() override;
    void ExitLevel() override {}
    bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                   engine::Node* node) override;
    engine::TimelineCallback onResolveCCBCCCallFuncSelector(engine::Object* target,
                                                            const std::string& name) override;

    // Where the timer stands, in percent, for a star percent p.
    virtual float GetStarPercentage(float percent) const;
    void SetGrayStarsVisible(bool visible);
    void SetStarsVisible(bool visible);

    const std::vector<int>& GetStarScores() const { return m_aStarScores; }
    int GetStarsReached() const { return m_iStarsReached; }
    engine::ProgressNode* GetProgressTimer() const { return m_pActiveTimer; }
    KQLabel* GetPercentageLabel() const { return m_pActivePercentageLabel; }
    KQLabel* GetMoveLabel() const { return m_pMoveLabel; }
    engine::Node* GetStar(int k) const { return m_pStars[k - 1].get(); }
    engine::Node* GetGrayStar(int k) const { return m_pGrayStars[k - 1].get(); }

protected:
    explicit ProgressGroupBar(KQTargetLayer* display) : ProgressGroupBase(display) {}
    // The required members checked and put in their starting state.
    void CheckMembers();
    // A progress timer in the sprite's place (same z-order, position, scale and anchor) of
    // the bar type filling from the left; null when the sprite has no parent.
    static engine::ProgressNode* ReplaceByTimer(engine::Sprite* sprite);
    // The timer radial instead: reversed, 64 %, from the midpoint.
    static void MakeRadial(engine::ProgressNode* timer, engine::Point midpoint);
    void SparkAtStar(int k);
    // The move label shows the text at its resting scale; false when it shows it already.
    bool ShowMoves(const std::string& text);

    std::vector<int> m_aStarScores;
    float m_fMoveScale = 1;
    int m_iStarsReached = 0;
    KQLabel* m_pMoveLabel = nullptr;  // the labels are children of the display
    KQLabel* m_pPercentageLabel = nullptr;
    KQLabel* m_pActivePercentageLabel = nullptr;
    KQLabel* m_pLevelNo = nullptr;
    engine::Rc<engine::Sprite> m_pStarProgressSprite;
    engine::Rc<engine::ProgressNode> m_pProgressTimer;
    engine::ProgressNode* m_pActiveTimer = nullptr;
    engine::Rc<engine::Node> m_pStars[kStarCount];
    engine::Rc<engine::Node> m_pGrayStars[kStarCount];
    engine::Rc<engine::Node> m_pTimeSprite;
    engine::Rc<engine::Node> m_pProgressNode;
    engine::Point m_kProgressNodePos;
    engine::Rc<engine::Node> m_pMoveEffect;
    engine::Rc<engine::Node> m_pMoveNode;
    float m_fPercentageScale = 1;
};
