// The balloon welcome's play button on the game's own balloon logic and a loopback event
// server: a play the crystals do not cover opens the crystal store; the first play of all
// starts the level of the day and leads through the rules to the first-play gift, once;
// the rules button alone only shows the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Dialogs/KQBalloonEventWelcomeLayer.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "EventStage.h"

namespace {

constexpr int32_t kFirstPlayGift = 405;

class KQBalloonWelcomePlayTest : public view_testing::EventStage {
protected:
    void SetUp() override {
        EventStage::SetUp();
        loadBalloon(balloonDesc({100, 200, 300}, {18, 106, 203}));
        logInBalloon(R"({"selfRank": 7})");
        user().SetBalloonEventScore(40);
        m_pWelcome = pushAs<KQBalloonEventWelcomeLayer>("EventBalloons.ccbi");
        ASSERT_NE(m_pWelcome, nullptr);
    }
    // The top message box's OK, once its "Appear" ran out.
    void ok() {
        frames(kAppearFrames);
        auto* box = dynamic_cast<KQMessageBox*>(m_pScene->getTopDialog());
        ASSERT_NE(box, nullptr) << top();
        box->onOK(nullptr);
        frames(kDisappearFrames);
    }
    bool balloonLevelStarted() const {
        const std::shared_ptr<KQLevelRuntime> level = m_pRuntime->GetCurrentLevel();
        return level && level->IsBalloonEventLevel();
    }

    KQBalloonEventWelcomeLayer* m_pWelcome = nullptr;
};

TEST_F(KQBalloonWelcomePlayTest, APlayTheCrystalsDoNotCoverOpensTheCrystalStore) {
    user().IncreaseBalloonPlayTime();
    user().SetCrystalCount(0);
    ASSERT_GT(balloon().GetCrystalCost(), 0);
    m_pWelcome->onStartLevel(nullptr);
    frames(kAppearFrames);
    EXPECT_EQ(stack(),
              (std::vector<std::string>{"EventBalloons.ccbi", "CrystalStoreLayerFirst.ccbi"}));
    EXPECT_FALSE(balloonLevelStarted());
}

TEST_F(KQBalloonWelcomePlayTest, TheFirstPlayStartsTheLevelAndLeadsThroughTheRulesToTheGift) {
    ASSERT_EQ(user().GetBalloonEventData().m_iEverPlayed, 0);
    const int32_t gifts = user().GetRewardCount(kFirstPlayGift);
    m_pWelcome->onStartLevel(nullptr);
    EXPECT_TRUE(balloonLevelStarted());
    frames(kAppearFrames);
    EXPECT_EQ(stack(), (std::vector<std::string>{"EventRankRewardsrulesBalloons.ccbi"}));
    ok();
    EXPECT_EQ(top(), "EventGiftsForYou.ccbi");
    ok();
    EXPECT_EQ(user().GetRewardCount(kFirstPlayGift), gifts + 1);
    EXPECT_EQ(user().GetBalloonEventData().m_iEverPlayed, 1);
    // The mark leaves the rest of the balloon record as it was.
    EXPECT_EQ(user().GetBalloonEventScore(), 40);
}

TEST_F(KQBalloonWelcomePlayTest, OnceEverPlayedTheRulesComeAloneAndGiveNothing) {
    Json::Value everPlayed;
    everPlayed["iEverPlayed"] = 1;
    user().SetBalloonEventData(everPlayed);
    const int32_t gifts = user().GetRewardCount(kFirstPlayGift);
    m_pWelcome->onInfo(nullptr);
    ok();
    EXPECT_EQ(top(), "EventBalloons.ccbi");
    m_pWelcome->onStartLevel(nullptr);
    EXPECT_TRUE(balloonLevelStarted());
    frames(kAppearFrames);
    EXPECT_EQ(top(), "-");
    EXPECT_EQ(user().GetRewardCount(kFirstPlayGift), gifts);
}

}  // namespace
