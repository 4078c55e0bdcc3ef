#pragma once
// The welcome-back dialog ("WelcomeBack.ccbi"): a returning player's campaign reward of one
// to three parts, shown on the icons "Reward1" to "Reward3" (KQCCBItem; each required) and
// granted as it is shown. One part shows on the middle icon, two on the outer icons moved
// halfway towards the middle, three on all three. OK ("onOK", a control's handler) and
// close ("onClose", a menu item's) only close it; the back key does not. A closed dialog
// stays cached and is reused at the next Show. Render thread only.
//
//   KQDeepLinkWelcomeBack::SetDialogPresenter(&KQWelcomeBackLayer::Show);   // at start-up

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "engine/math/Geometry.h"

class KQCCBItem;

class KQWelcomeBackLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "WelcomeBack.ccbi";
    static constexpr std::size_t kRewardCount = 3;

    static KQWelcomeBackLayer* create();
    std::string className() const override { return "KQWelcomeBackLayer"; }

    // Loads the dialog into the current scene, sets the reward and pushes it; null (logged)
    // when no scene runs. A file whose root is not this dialog is fatal.
    static KQWelcomeBackLayer* Show(int32_t rewardId, int32_t campaignId);

    // Shows the reward's parts (KQRewardLogic::FlattenEntryId) and grants the reward once for
    // the campaign. Any other count than one to three parts, or no reward logic, is logged,
    // shows no icon and grants nothing. An icon whose part has no reward row stays hidden.
    void SetReward(int32_t rewardId, int32_t campaignId);
    // Gate, "Disappear", pop; false when the dialog may not act.
    bool CloseImplementation();

    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // Every icon must be bound; keeps their places in the file.
    void AfterCreate() override;

    // "Reward1" to "Reward3" by index 0 to 2.
    KQCCBItem* GetReward(std::size_t index) const { return m_apRewards.at(index); }

private:
    KQWelcomeBackLayer();

    void HideRewards();
    // The icons at their places in the file, or with the outer two moved halfway towards the
    // middle. Computed from the file's places: a cached dialog is laid out again and again.
    void PlaceRewards(bool outerTowardsMiddle);

    std::array<KQCCBItem*, kRewardCount> m_apRewards{};
    std::array<engine::Point, kRewardCount> m_aFilePositions{};
};
