/*
 * Turns the link's data into a reward id and a campaign value and, if the reward logic still
 * allows that reward, opens the dialog and starts the exclusive offer. ParseReward only checks
 * text and changes no game state. show returns at the first thing that is absent or refused,
 * before it opens or sets anything. The dialog is reached through a presenter shared by all
 * instances, which has to be set beforehand.
 */
#include "KQDeepLinkWelcomeBack.h"

#include <charconv>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/Base/KQStringEdit.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Built on first use and empty until SetDialogPresenter fills it, so callers test it before the
// call.
KQDeepLinkWelcomeBack::DialogPresenter& Presenter() {
    static KQDeepLinkWelcomeBack::DialogPresenter presenter;
    return presenter;
}

// The reward-table ids of the rewards 1 to 3.
constexpr int32_t kRewardIds[] = {550, 551, 552};

// The piece as a decimal int32; the data comes from outside, so nothing else is taken.
std::optional<int32_t> ParseNumber(const std::string& piece) {
    int32_t number = 0;
    const char* end = piece.data() + piece.size();
    const auto [at, error] = std::from_chars(piece.data(), end, number);
    // from_chars stops at the first character it can't use, so "2x" fails on the end check; an
    // empty piece, a leading space or '+' and a value beyond int32 fail on the error.
    if (error != std::errc() || at != end) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

void KQDeepLinkWelcomeBack::SetDialogPresenter(DialogPresenter presenter) {
    Presenter() = std::move(presenter);
}

std::optional<KQDeepLinkWelcomeBack::Reward> KQDeepLinkWelcomeBack::ParseReward(
    const std::string& data) {
    const std::vector<std::string> pieces = SplitString(data.c_str(), '/');
    if (pieces.size() < 2) {
        QorLog(2, "KQDeepLinkWelcomeBack::show: expected <reward>/<campaign>, got \"%s\"",
               data.c_str());
        return std::nullopt;
    }
    const std::optional<int32_t> reward = ParseNumber(pieces[0]);
    const std::optional<int32_t> campaign = ParseNumber(pieces[1]);
    if (!reward || !campaign) {
        QorLog(2, "KQDeepLinkWelcomeBack::show: not a number in \"%s\"", data.c_str());
        return std::nullopt;
    }
    // Checked before the value indexes the table: "2/7" gives {551, 7}, while "0/7" and "4/7" give
    // nothing.
    if (*reward < 1 || *reward > static_cast<int32_t>(std::size(kRewardIds))) {
        QorLog(2, "%s:%d, %s", "show", __LINE__,
               "KQDeepLinkWelcomeBack::show: can not get the reward id");
        return std::nullopt;
    }
    return Reward{kRewardIds[*reward - 1], *campaign};
}

void KQDeepLinkWelcomeBack::show() {
    const std::optional<Reward> reward = ParseReward(GetData());
    if (!reward) {
        return;
    }
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQRewardLogic> rewardLogic =
        runtime ? runtime->GetRewardLogic() : nullptr;
    if (rewardLogic == nullptr) {
        QorLog(2, "KQDeepLinkWelcomeBack::show, no reward logic");
        return;
    }
    if (!rewardLogic->IsCampaignRewardEnabled(reward->rewardId, reward->campaignValue)) {
        return;
    }
    // A missing presenter costs only the dialog; the offers below are set all the same.
    if (Presenter()) {
        Presenter()(reward->rewardId, reward->campaignValue);
    } else {
        QorLog(2, "KQDeepLinkWelcomeBack::show, no welcome-back dialog to open");
    }
    // The runtime can't be null here, as the reward logic came from it.
    if (const std::shared_ptr<KQUserData> userData = runtime->GetUserData()) {
        userData->SetExclusiveOfferReady();
        userData->SetExclusiveOfferEffectiveTime(0);
    }
    if (const std::shared_ptr<KQSpecialOfferManager> offers = runtime->GetSpecialOfferManager()) {
        offers->setInitialState();
    }
}
