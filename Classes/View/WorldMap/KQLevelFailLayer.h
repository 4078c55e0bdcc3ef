#pragma once
// The dialog after a lost level ("LevelFailLayer.ccbi", "EventLevelFailLayer.ccbi"): the
// level's name, why it was lost (the goals with a tick or a cross each, the boss panel, the
// escaped-climber panel, or the end panel when the player left), the friends' rank strip, and
// retry ("onRetry") and close ("onClose", also the back key). Both give the special offers a
// chance first; when none shows, close goes back to the map and retry also opens the level's
// pre-level dialog again. Every member but the climber panel is required ("Miss control!").
// Render thread only.

#include <array>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;
class KQRankListLayer;

class KQLevelFailLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "LevelFailLayer.ccbi";
    static constexpr const char* kEventFileName = "EventLevelFailLayer.ccbi";
    static constexpr int kTrackClose = 10013;
    static constexpr int kTrackRetry = 10014;
    static constexpr int kGoalSlots = 4;

    static KQLevelFailLayer* create() { return initialised(new KQLevelFailLayer); }
    std::string className() const override { return "KQLevelFailLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnFriendChanged() override;
    void OnLoginSuccess() override;
    void onBackKey() override;
    void update(float seconds) override;
    void AutoTest() override;

    void onClose(engine::Node* sender);
    void onRetry(engine::Node* sender);

    // What close and retry lead to when no special offer shows, and when the offer they
    // opened ends: the map entered at the current level; retry then opens the level again
    // (not for a weekly-event level).
    static void DoWhenClose();
    static void DoWhenReplay();
    // Whether each goal shows what is left to collect (else "collected/needed").
    static bool IsUseSingleTargetNumInFail();

    // Shows the goals, at most four, spread between the two place holders.
    void UpdateTargets(const std::vector<COLLECT_TARGET_INFO>& goals);

protected:
    KQLevelFailLayer();

private:
    // The special offer's turn, then the continuation when it shows nothing.
    static void OfferOrContinue(int32_t fromWhere, void (*continuation)());

    KQLabel* m_pBlockLevelLabel = nullptr;
    KQLabel* m_pLevelNumLabel = nullptr;
    engine::Node* m_pPosHold1 = nullptr;
    engine::Node* m_pPosHold2 = nullptr;
    engine::Node* m_pNormalNode = nullptr;
    engine::Node* m_pBossNode = nullptr;
    engine::Node* m_pEndNode = nullptr;
    engine::Node* m_pClimberEndNode = nullptr;
    KQRankListLayer* m_pRankList = nullptr;
    std::array<KQLabel*, kGoalSlots> m_aTargetLabels{};
    std::array<engine::Node*, kGoalSlots> m_aTargetSprites{};
    std::array<engine::Node*, kGoalSlots> m_aTicks{};
    std::array<engine::Node*, kGoalSlots> m_aCrosses{};
};

KQ_DECLARE_NODE_LOADER(KQLevelFailLayer, engine::LayerKindLoader)
