// The free-crystal offer of a player short of crystals, with a rewarded video ready or not:
// the view manager asks the SDK's provider, and only a ready video under the build's video
// switch opens the offer before the video.
#include <gtest/gtest.h>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Runtime/Core/KQDynamicConfig.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/View/Dialogs/KQFreeCrystalLayer.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameLoginScene.h"
#include "FlowStage.h"
#include "support/Data/JsonOf.h"
#include "support/Runtime/FakeRewardedVideo.h"

namespace {

class KQViewManagerRewardedVideoTest : public view_testing::FlowStage {
protected:
    void SetUp() override {
        FlowStage::SetUp();
        run(GameLoginScene::scene());
        m_pRuntime->InitWhenUserLogin("");
        // A social player is never asked to play with friends, so only the video is left.
        m_pRuntime->GetUserData()->SetSocialUserId("fb1");
        // Three videos a day from level 1.
        m_pRuntime->GetLoginLogic()->GetDynamicConfig().Parse(
            testing_support::JsonOf(R"({"rewarded_video_max_show_time": {"1": 3}})"));
    }
    void TearDown() override {
        KQVersionConfig::ResetForTests();
        FlowStage::TearDown();
    }

    testing_support::FakeRewardedVideo video;
};

TEST_F(KQViewManagerRewardedVideoTest, AVideoIsReadyOnlyWhenTheProviderSaysSo) {
    EXPECT_FALSE(KQViewManagerImpl::IsRewardedVideoReady());
    video.ready = true;
    EXPECT_TRUE(KQViewManagerImpl::IsRewardedVideoReady());
    EXPECT_EQ(video.shown, 0) << "asking shows nothing";
}

TEST_F(KQViewManagerRewardedVideoTest, ShortOfCrystalsAReadyVideoUnderTheSwitchOffersFreeCrystals) {
    const struct {
        bool enabled;
        bool ready;
        bool offered;
    } rows[] = {
        {true, true, true},
        {true, false, false},
        {false, true, false},
        {false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "enabled " << row.enabled << ", ready " << row.ready);
        KQVersionConfig::Config().m_bRewardedVideoEnabled = row.enabled;
        video.ready = row.ready;
        EXPECT_EQ(m_pView->ShowPlayWithFriendsOrFreeCrystal(), row.offered);
        auto* offer = dynamic_cast<KQFreeCrystalLayer*>(runningLayer()->getTopDialog());
        ASSERT_EQ(offer != nullptr, row.offered);
        if (offer) {
            EXPECT_EQ(offer->GetFileName(), KQFreeCrystalLayer::kFileName);
            EXPECT_EQ(offer->GetState(), KQFreeCrystalLayer::kBeforeVideo);
            runningLayer()->popDialog();
        }
        EXPECT_EQ(video.shown, 0) << "the video waits for the offer's own button";
    }
}

}  // namespace
