#pragma once
// The welcome-back link: a returning player gets a campaign reward and the exclusive offer.
// Its data is "<reward>/<campaign>": reward 1, 2 or 3 selects the reward-table ids 550 to 552;
// the campaign value is passed along with it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkInstance.h"

class KQDeepLinkWelcomeBack : public KQDeepLinkInstance {
public:
    // Opens the welcome-back dialog ("WelcomeBack.ccbi") on the current scene with the
    // campaign reward; the view installs it.
    using DialogPresenter = std::function<void(int32_t rewardId, int32_t campaignValue)>;

    struct Reward {
        int32_t rewardId;
        int32_t campaignValue;
        bool operator==(const Reward&) const = default;
    };

    using KQDeepLinkInstance::KQDeepLinkInstance;

    static void SetDialogPresenter(DialogPresenter presenter);

    // The reward the data names; none (logged) when it names no known reward or is not two
    // decimal numbers separated by '/' (more numbers are ignored).
    static std::optional<Reward> ParseReward(const std::string& data);

    // When the player may still get the campaign reward: the dialog, the exclusive offer
    // made ready from now, and the special offers started afresh.
    void show() override;
};
