#include "libQorSDK/core/ads/QorAdController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

class QorAdControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_controller.AddAdChannel({"channel_admob", 3, false}));
        ASSERT_TRUE(m_controller.AddAdChannel({"channel_off", 0, true}));
        ASSERT_TRUE(m_controller.AddAdChannel({"channel_applovin", 1, true}));
        m_log.clear();
    }
    // The channel picked when the source answers `draw`.
    std::string pickWith(std::int64_t draw) {
        m_controller.SetRandomSource([this, draw](std::int64_t bound) {
            m_bounds.push_back(bound);
            return draw;
        });
        const char* picked = m_controller.RandomSelectAdChannel();
        return picked ? picked : "(none)";
    }

    testing_support::LogCapture m_log;
    QorAdController m_controller;
    std::vector<std::int64_t> m_bounds;
};

TEST_F(QorAdControllerTest, ThePickFollowsTheWeightsInRegistrationOrder) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "channel_admob"},
        {2, "channel_admob"},
        {3, "channel_applovin"},
    };
    for (const auto& [draw, expected] : cases) {
        EXPECT_EQ(pickWith(draw), expected) << "draw " << draw;
    }
    EXPECT_EQ(m_bounds, (std::vector<std::int64_t>{4, 4, 4}));
    EXPECT_TRUE(m_log.contains("RandomSelectAdChannel,  random pick ad channel channel_applovin"));
}

TEST_F(QorAdControllerTest, NoWeightNoPickAndABadSourceIsCaught) {
    EXPECT_EQ(pickWith(4), "(none)");
    EXPECT_TRUE(m_log.contains("outside [0, 4)", 2));

    QorAdController empty;
    EXPECT_EQ(empty.RandomSelectAdChannel(), nullptr);
    ASSERT_TRUE(empty.AddAdChannel({"channel_zero", 0, false}));
    EXPECT_EQ(empty.RandomSelectAdChannel(), nullptr);
}

TEST_F(QorAdControllerTest, SettingAWeightRecomputesTheTotal) {
    EXPECT_TRUE(m_controller.SetAdChannelWeight("channel_admob", 0));
    EXPECT_EQ(m_controller.GetTotalWeight(), 1);
    EXPECT_EQ(pickWith(0), "channel_applovin");
    EXPECT_TRUE(m_controller.SetAdChannelWeight("channel_off", 5));
    EXPECT_EQ(m_controller.GetTotalWeight(), 6);
    EXPECT_EQ(pickWith(0), "channel_off");
    EXPECT_TRUE(m_log.contains("Set adchannel channel_off with weight 5", 0));
}

TEST_F(QorAdControllerTest, UnknownChannelsAndNegativeWeightsAreRefused) {
    EXPECT_FALSE(m_controller.SetAdChannelWeight("channel_fyber", 2));
    EXPECT_EQ(m_log.lines(), (std::vector<testing_support::LogLine>{
                                 {0, "Set adchannel channel_fyber with weight 2"},
                                 {2,
                                  "SetAdChannelWeight, Failed to find ad channel with name: "
                                  "channel_fyber"}}));
    EXPECT_FALSE(m_controller.SetAdChannelWeight(nullptr, 2));
    EXPECT_FALSE(m_controller.SetAdChannelWeight("channel_admob", -1));
    EXPECT_EQ(m_controller.GetTotalWeight(), 4);

    EXPECT_FALSE(m_controller.AddAdChannel({"channel_admob", 1, false}));
    EXPECT_FALSE(m_controller.AddAdChannel({"", 1, false}));
    EXPECT_FALSE(m_controller.AddAdChannel({"channel_new", -3, false}));
    EXPECT_EQ(m_controller.GetAdChannels().size(), 3u);
}

TEST_F(QorAdControllerTest, LargeWeightsDoNotOverflowTheTotal) {
    ASSERT_TRUE(m_controller.SetAdChannelWeight("channel_admob", 2147483647));
    ASSERT_TRUE(m_controller.SetAdChannelWeight("channel_applovin", 2147483647));
    EXPECT_EQ(m_controller.GetTotalWeight(), 4294967294LL);
    EXPECT_EQ(pickWith(2147483647LL), "channel_applovin");
}

TEST_F(QorAdControllerTest, CrossPromotionTakesTheFirstChannelThatSupportsIt) {
    EXPECT_STREQ(m_controller.GetAdChannelWithCrossPromoteSupported(), "channel_off");
    QorAdController none;
    ASSERT_TRUE(none.AddAdChannel({"channel_admob", 1, false}));
    EXPECT_EQ(none.GetAdChannelWithCrossPromoteSupported(), nullptr);
}

TEST_F(QorAdControllerTest, BothSwitchesStartOn) {
    QorAdController fresh;
    EXPECT_TRUE(fresh.IsInterstitialEnabled());
    EXPECT_TRUE(fresh.IsCrossPromoteEnabled());
    EXPECT_TRUE(fresh.GetAdChannels().empty());
}

}  // namespace
