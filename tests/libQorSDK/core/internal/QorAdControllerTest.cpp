/*
 * Checks how the controller registers weighted ad channels, picks one at random and remembers the
 * pick. The fixture registers three channels with weights 3, 0 and 1, and replaces the random
 * source with a fixed answer so that each pick can be predicted. A draw is laid over the weights
 * in registration order, and the total weight is the bound given to the source. Changing a weight
 * changes that total, and with it the range of the next draw.
 */
#include "libQorSDK/core/ads/QorAdController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

class QorAdControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_controller.RegisterAdChannel("channel_admob", 3, false));
        ASSERT_TRUE(m_controller.RegisterAdChannel("channel_off", 0, true));
        ASSERT_TRUE(m_controller.RegisterAdChannel("channel_applovin", 1, true));
        // Registration writes log lines of its own. Clearing them lets the tests compare the whole
        // log with just what they caused.
        m_log.clear();
    }
    // The channel picked when the source answers `draw`.
    std::string pickWith(std::int64_t draw) {
        // The source records the bound it was asked for and returns the draw unchanged, even when
        // it lies outside the range. It captures the fixture, so m_bounds must outlive its use.
        m_controller.SetRandomSource([this, draw](std::int64_t bound) {
            m_bounds.push_back(bound);
            return draw;
        });
        const char* picked = m_controller.RandomSelectAdChannel();
        // A null pick becomes a plain string, because a std::string must not be built from a null
        // pointer.
        return picked ? picked : "(none)";
    }

    testing_support::LogCapture m_log;
    QorAdController m_controller;
    std::vector<std::int64_t> m_bounds;
};

TEST_F(QorAdControllerTest, ThePickFollowsTheWeightsInRegistrationOrder) {
    // With weights 3, 0 and 1, draws 0 to 2 belong to channel_admob and draw 3 to
    // channel_applovin. The values 2 and 3 sit on either side of that border, and channel_off,
    // with weight 0, has no draw of its own.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "channel_admob"},
        {2, "channel_admob"},
        {3, "channel_applovin"},
    };
    for (const auto& [draw, expected] : cases) {
        EXPECT_EQ(pickWith(draw), expected) << "draw " << draw;
    }
    // The source is asked once per pick, each time with the total 3 + 0 + 1 = 4 as an exclusive
    // bound.
    EXPECT_EQ(m_bounds, (std::vector<std::int64_t>{4, 4, 4}));
    EXPECT_TRUE(m_log.contains("RandomSelectAdChannel,  random pick ad channel channel_applovin"));
}

TEST_F(QorAdControllerTest, NoWeightNoPickAndABadSourceIsCaught) {
    // Draw 4 is the first value past the end of [0, 4), so nothing is picked and the answer is
    // logged at level 2.
    EXPECT_EQ(pickWith(4), "(none)");
    EXPECT_TRUE(m_log.contains("outside [0, 4)", 2));

    QorAdController empty;
    EXPECT_EQ(empty.RandomSelectAdChannel(), nullptr);
    // A channel is present now, but the total is still 0, which must give the same null pick as an
    // empty list.
    ASSERT_TRUE(empty.RegisterAdChannel("channel_zero", 0, false));
    EXPECT_EQ(empty.RandomSelectAdChannel(), nullptr);
}

TEST_F(QorAdControllerTest, SettingAWeightRecomputesTheTotal) {
    EXPECT_TRUE(m_controller.SetAdChannelWeight("channel_admob", 0));
    // The weights are now 0, 0 and 1, so the only possible draw, 0, passes over the first two
    // channels.
    EXPECT_EQ(m_controller.GetTotalWeight(), 1);
    EXPECT_EQ(pickWith(0), "channel_applovin");
    EXPECT_TRUE(m_controller.SetAdChannelWeight("channel_off", 5));
    // The weights become 0, 5 and 1. Draws 0 to 4 now fall to channel_off, which is registered
    // ahead of channel_applovin.
    EXPECT_EQ(m_controller.GetTotalWeight(), 6);
    EXPECT_EQ(pickWith(0), "channel_off");
    EXPECT_TRUE(m_log.contains("Set adchannel channel_off with weight 5", 0));
}

TEST_F(QorAdControllerTest, UnknownChannelsAndNegativeWeightsAreRefused) {
    EXPECT_FALSE(m_controller.SetAdChannelWeight("channel_fyber", 2));
    // The request is logged before the lookup, so a failed call leaves two lines, in this order.
    EXPECT_EQ(m_log.lines(), (std::vector<testing_support::LogLine>{
                                 {0, "Set adchannel channel_fyber with weight 2"},
                                 {2,
                                  "SetAdChannelWeight, Failed to find ad channel with name: "
                                  "channel_fyber"}}));
    EXPECT_FALSE(m_controller.SetAdChannelWeight(nullptr, 2));
    EXPECT_FALSE(m_controller.SetAdChannelWeight("channel_admob", -1));
    // The refused calls changed nothing: the total is still 3 + 0 + 1.
    EXPECT_EQ(m_controller.GetTotalWeight(), 4);

    EXPECT_FALSE(m_controller.RegisterAdChannel("channel_new", -3, false));
    EXPECT_EQ(m_controller.GetAdChannels().size(), 3u);
}

TEST_F(QorAdControllerTest, RegistrationLogsItsOutcomeAndRefusesBadOrTakenNames) {
    EXPECT_FALSE(m_controller.RegisterAdChannel("channel_admob", 1, false));
    EXPECT_FALSE(m_controller.RegisterAdChannel("", 1, false));
    EXPECT_FALSE(m_controller.RegisterAdChannel(nullptr, 1, false));
    EXPECT_TRUE(m_controller.RegisterAdChannel("channel_chartboost", 6, true));
    EXPECT_EQ(m_log.lines(),
              (std::vector<testing_support::LogLine>{
                  {2, "RegisterAdChannel, duplicate channel channel_admob"},
                  {2, "RegisterAdChannel, ad channel name is not valid!"},
                  {2, "RegisterAdChannel, ad channel name is not valid!"},
                  {0, "register ad channel channel_chartboost with weight: 6 successfully"}}));
    // Only the last registration counts, adding 6 to the 4 from the fixture. The refused duplicate
    // did not replace the weight of channel_admob.
    EXPECT_EQ(m_controller.GetTotalWeight(), 10);
    const QorAdChannel* added = m_controller.FindAdChannel("channel_chartboost");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->weight, 6);
    EXPECT_TRUE(added->crossPromoteSupported);
}

TEST_F(QorAdControllerTest, FindAdChannelComparesTheWholeNameExactly) {
    const QorAdChannel* admob = m_controller.FindAdChannel("channel_admob");
    ASSERT_NE(admob, nullptr);
    EXPECT_EQ(admob->weight, 3);
    // These differ from the registered name by case, a missing last letter and a trailing space,
    // followed by empty and null names.
    const char* const others[] = {"channel_ADMOB", "channel_admo", "channel_admob ", "", nullptr};
    for (const char* other : others) {
        EXPECT_EQ(m_controller.FindAdChannel(other), nullptr) << (other ? other : "null");
    }
}

TEST_F(QorAdControllerTest, ThePickIsKeptAsTheCurrentChannelUntilTheNextPick) {
    EXPECT_EQ(m_controller.GetCurrentAdChannel(), nullptr);
    EXPECT_EQ(pickWith(3), "channel_applovin");
    EXPECT_STREQ(m_controller.GetCurrentAdChannel(), "channel_applovin");
    // The source set by pickWith(3) still answers 3, so this pick lands on the same channel.
    const QorAdChannel* picked = m_controller.RandomPickAdChannel();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->name, "channel_applovin");
    EXPECT_EQ(pickWith(0), "channel_admob");
    EXPECT_STREQ(m_controller.GetCurrentAdChannel(), "channel_admob");
    // A pick that finds nothing forgets the last one.
    ASSERT_TRUE(m_controller.SetAdChannelWeight("channel_admob", 0));
    ASSERT_TRUE(m_controller.SetAdChannelWeight("channel_applovin", 0));
    // All three weights are 0 here, so the draw no longer matters.
    EXPECT_EQ(pickWith(0), "(none)");
    EXPECT_EQ(m_controller.GetCurrentAdChannel(), nullptr);
    // A channel is picked again first, so that the null after ClearAdChannels can only come from
    // the clearing.
    ASSERT_TRUE(m_controller.SetAdChannelWeight("channel_admob", 1));
    EXPECT_EQ(pickWith(0), "channel_admob");
    m_controller.ClearAdChannels();
    EXPECT_EQ(m_controller.GetCurrentAdChannel(), nullptr);
}

TEST_F(QorAdControllerTest, LargeWeightsDoNotOverflowTheTotal) {
    ASSERT_TRUE(m_controller.SetAdChannelWeight("channel_admob", 2147483647));
    ASSERT_TRUE(m_controller.SetAdChannelWeight("channel_applovin", 2147483647));
    // The sum is 2 * 2147483647, which a 32-bit signed total could not hold.
    EXPECT_EQ(m_controller.GetTotalWeight(), 4294967294LL);
    // Draws 0 to 2147483646 belong to channel_admob, so this is the first draw that reaches
    // channel_applovin.
    EXPECT_EQ(pickWith(2147483647LL), "channel_applovin");
}

TEST_F(QorAdControllerTest, CrossPromotionTakesTheFirstChannelThatSupportsIt) {
    // Weight plays no part here: channel_off has weight 0 but is the first one registered with
    // cross promotion.
    EXPECT_STREQ(m_controller.GetAdChannelWithCrossPromoteSupported(), "channel_off");
    QorAdController none;
    ASSERT_TRUE(none.RegisterAdChannel("channel_admob", 1, false));
    EXPECT_EQ(none.GetAdChannelWithCrossPromoteSupported(), nullptr);
}

TEST_F(QorAdControllerTest, BothSwitchesStartOn) {
    QorAdController fresh;
    EXPECT_TRUE(fresh.IsInterstitialEnabled());
    EXPECT_TRUE(fresh.IsCrossPromoteEnabled());
    EXPECT_TRUE(fresh.GetAdChannels().empty());
}

}  // namespace
