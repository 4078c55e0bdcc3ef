// The small offer and bonus dialogs on the game's own rewards and crystal store: the
// first-purchase gift leading to the store, free crystals before and after a video, the
// holiday notice and the starter pack's reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Core/KQDynamicConfig.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/View/Dialogs/KQFirstRecharge.h"
#include "Classes/View/Dialogs/KQFreeCrystalLayer.h"
#include "Classes/View/Dialogs/KQMerryChristmasLayer.h"
#include "Classes/View/Dialogs/KQStarterPackRewardLayer.h"
#include "Classes/View/Framework/KQLabel.h"
#include "StoreStage.h"
#include "engine/input/KeyDispatcher.h"
#include "support/Data/JsonOf.h"

namespace {

// The gift and both states of the free crystal dialog have their main button at this place.
constexpr engine::Point kMainButton{160, 70};

class KQSmallOfferDialogsTest : public view_testing::StoreStage {
protected:
    void SetUp() override {
        StoreStage::SetUp();
        // Three videos a day from level 1.
        m_pRuntime->GetLoginLogic()->GetDynamicConfig().Parse(
            testing_support::JsonOf(R"({"rewarded_video_max_show_time": {"1": 3}})"));
        // The event list compared in the close and OK test is built from this id.
        track({KQFreeCrystalLayer::kTrackingId});
    }
    KQFreeCrystalLayer* freeCrystalsBeforeVideo() {
        // The check cannot be an ASSERT, because gtest allows those only in functions returning
        // void. A failure therefore goes on to the cast, which gives null for another dialog or
        // none, and callers assert on that.
        EXPECT_TRUE(m_pView->ShowFreeCrystalLayerWhenRewardedVideoWillShow());
        frames(kAppearFrames);
        return dynamic_cast<KQFreeCrystalLayer*>(m_pScene->getTopDialog());
    }
    KQFreeCrystalLayer* freeCrystalsAfterVideo() {
        // This call gives no result to check, so the dialog found on top is the sign that it
        // worked.
        m_pView->ShowFreeCrystalLayerWhenRewardedVideoFinished();
        frames(kAppearFrames);
        return dynamic_cast<KQFreeCrystalLayer*>(m_pScene->getTopDialog());
    }
};

TEST_F(KQSmallOfferDialogsTest, TheFirstPurchaseGiftLeadsToTheCrystalStore) {
    m_pView->ShowFirstRecharge();
    frames(kAppearFrames);
    ASSERT_EQ(top(), KQFirstRecharge::kFileName);
    tap(kMainButton);
    frames(kAppearFrames);
    EXPECT_EQ(top(), "CrystalStoreLayerFirst.ccbi");
    // A stack of 1 holds the store alone; a gift still open below it would make it 2.
    EXPECT_EQ(stack().size(), 1u) << "the gift closed first";
}

TEST_F(KQSmallOfferDialogsTest, BeforeAVideoTheVideosLeftTodayShow) {
    KQFreeCrystalLayer* dialog = freeCrystalsBeforeVideo();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetState(), KQFreeCrystalLayer::kBeforeVideo);
    EXPECT_TRUE(dialog->GetBeforeWatch()->isVisible());
    EXPECT_FALSE(dialog->GetAfterWatch()->isVisible());
    // Nothing has been watched yet, so the 3 a day set up in SetUp are left.
    EXPECT_EQ(dialog->GetTimesLeftLabel()->getString(), "3 times left");
    tap(kCloseItem);
    frames(kDisappearFrames);

    // The counter is raised directly, without playing a video. 3 - 2 leaves 1, which also takes
    // the singular "time". The text is worked out again when the dialog is next shown.
    user().IncreaseShowRewardedVideoTimes();
    user().IncreaseShowRewardedVideoTimes();
    dialog = freeCrystalsBeforeVideo();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTimesLeftLabel()->getString(), "1 time left");
    tap(kMainButton);
    EXPECT_EQ(top(), "-");
    EXPECT_TRUE(m_pView->IsInRewardedVideo()) << "the level result waits for the video";
    // The main button closes the dialog and marks a video as running, but the count stays at the 2
    // set above. It rises after the video, as the next test shows.
    EXPECT_EQ(user().GetShowRewardedVideoTimes(), 2) << "nothing granted before the video";
}

TEST_F(KQSmallOfferDialogsTest, AfterAVideoCloseAndOkEachGrantRewardOnceAndCountTheVideo) {
    for (engine::Point press : {kCloseItem, kMainButton}) {
        // The starting values are read anew in each round, because the first round's reward is
        // still there in the second.
        const int32_t crystals = user().GetCrystalCount();
        const int32_t videos = user().GetShowRewardedVideoTimes();
        KQFreeCrystalLayer* dialog = freeCrystalsAfterVideo();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->GetBeforeWatch()->isVisible());
        EXPECT_TRUE(dialog->GetAfterWatch()->isVisible());
        tap(press);
        // The second tap on the same place must do nothing. If it counted, the crystals would rise
        // by 4 instead of 2 and the videos by 2 instead of 1.
        tap(press);
        EXPECT_EQ(top(), "-");
        EXPECT_EQ(user().GetCrystalCount(), crystals + 2) << "reward 31";
        EXPECT_EQ(user().GetShowRewardedVideoTimes(), videos + 1);
        frames(kDisappearFrames);
    }
    // Each round gives two events: 0 for the dialog being shown, then 1 for the close button or 2
    // for OK. Four entries in total also show that the repeated taps tracked nothing.
    EXPECT_EQ(tracked(),
              (std::vector<std::string>{"10055 [0]", "10055 [1]", "10055 [0]", "10055 [2]"}));
}

TEST_F(KQSmallOfferDialogsTest, AFreeCrystalDialogInAnUnknownStateOnlyLogs) {
    KQFreeCrystalLayer* dialog = freeCrystalsAfterVideo();
    ASSERT_NE(dialog, nullptr);
    // 7 is neither the state before a video nor the one after it. The dialog keeps its look, and
    // the button still closes it but grants no crystals.
    dialog->setState(7);
    EXPECT_TRUE(dialog->GetAfterWatch()->isVisible()) << "nothing visible changes";
    const int32_t crystals = user().GetCrystalCount();
    tap(kMainButton);
    EXPECT_EQ(top(), "-");
    EXPECT_EQ(user().GetCrystalCount(), crystals);
}

TEST_F(KQSmallOfferDialogsTest, TheHolidayNoticeShowsTheSalesBonusDurationAndTimeAndStaysCached) {
    auto* notice = pushAs<KQMerryChristmasLayer>(KQMerryChristmasLayer::kFileName);
    // Without a sale the bonus reads 0%, so the notice can be shown outside a sale too.
    EXPECT_EQ(notice->GetPercentLabel()->getString(), "0%");
    engine::keys().pressBack();
    EXPECT_EQ(top(), "-");
    frames(kDisappearFrames);
    EXPECT_EQ(m_pScene->findCachedDialog(KQMerryChristmasLayer::kFileName), notice);

    openHolidaySale(20);
    // The same object comes back from the cache, yet it shows the 20 of the sale opened in
    // between. The labels are therefore filled on showing and not just once on creation.
    EXPECT_EQ(push(KQMerryChristmasLayer::kFileName), notice) << "reused";
    EXPECT_EQ(notice->GetPercentLabel()->getString(), "20%");
    EXPECT_EQ(notice->GetDurationLabel()->getString(), "Dec 20 - Dec 27");
    EXPECT_EQ(notice->GetTimerLabel()->getString(), "01:00:00") << "every frame";
    tap({160, 120});
    frames(kAppearFrames);
    EXPECT_EQ(top(), "HolidayStoreLayer.ccbi") << "buy leads to the store of the sale";
}

TEST_F(KQSmallOfferDialogsTest, TheStarterPackRewardShowsThePacksCrystalsAndClosesByOk) {
    auto* reward = pushAs<KQStarterPackRewardLayer>(KQStarterPackRewardLayer::kFileName);
    // The expected number is taken from the starter pack's own logic, so the test keeps holding
    // when the pack's content changes.
    EXPECT_EQ(reward->GetCrystalLabel()->getString(),
              std::to_string(m_pRuntime->GetStarterPackLogic()->GetCrystalTotal()));
    tap({160, 170});
    EXPECT_EQ(top(), "-");
    frames(kDisappearFrames);
    // Closing takes the dialog off the stack but leaves it cached, even after the disappear
    // frames.
    EXPECT_EQ(m_pScene->findCachedDialog(KQStarterPackRewardLayer::kFileName), reward);
}

}  // namespace
