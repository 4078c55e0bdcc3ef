/*
 * Checks the configuration that maps ad slots to channel weights and decides whether a slot may
 * show ads. JSON goes in through Parse, malformed slots and channels are logged and left out, and
 * toJSON writes back what was kept. A slot's weights can then be applied to a QorAdController,
 * which is where they affect the choice of channel. Until a slot has been parsed, the answer for
 * any name is enabled.
 */
#include "libQorSDK/core/ads/QorAdSlotConfig.h"

#include <gtest/gtest.h>

#include "libQorSDK/core/ads/QorAdController.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/LogCapture.h"

namespace {

Json::Value Parsed(const std::string& text) {
    Json::Value value;
    // A failed parse marks the test as failed but does not stop it; the value is returned either
    // way.
    EXPECT_TRUE(ParseJsonText(text, value, false)) << text;
    return value;
}

TEST(QorAdSlotConfigTest, EverySlotIsEnabledUntilOneIsParsed) {
    testing_support::LogCapture log;
    QorAdSlotConfig config;
    EXPECT_TRUE(config.IsAdSlotEnabled("level_end"));
    EXPECT_EQ(log.lines(), (std::vector<testing_support::LogLine>{
                               {1,
                                "QorAdSlotConfig::IsAdSlotEnabled, Not yet initialized, "
                                "default set ad slot as enabled."}}));
    // An empty object adds no slot, so the configuration still counts as not initialised and the
    // default answer stays.
    config.Parse(Parsed("{}"));
    EXPECT_TRUE(config.IsAdSlotEnabled("level_end"));
}

TEST(QorAdSlotConfigTest, ASlotIsEnabledWhenItExistsWithWeight) {
    testing_support::LogCapture log;
    QorAdSlotConfig config;
    config.Parse(Parsed(R"({"level_end": {"channel_admob": 3, "channel_applovin": 0},
                            "game_login": {"channel_admob": 0}})"));
    // One channel with weight above 0 is enough: 3 and 0 enable level_end, while the single 0 of
    // game_login does not.
    EXPECT_TRUE(config.IsAdSlotEnabled("level_end"));
    EXPECT_FALSE(config.IsAdSlotEnabled("game_login"));
    // Once some slot has been parsed, an unknown name is disabled instead of enabled by default.
    EXPECT_FALSE(config.IsAdSlotEnabled("game_backtoforeground"));
    EXPECT_TRUE(
        log.contains("QorAdSlotConfig::IsAdSlotEnabled, slot game_backtoforeground does "
                     "not exist!",
                     0));
    EXPECT_EQ(config.GetAdSlot("nowhere"), nullptr);
    EXPECT_TRUE(log.contains("QorAdSlotConfig::GetAdSlot, failed to get ad slot nowhere", 1));
}

TEST(QorAdSlotConfigTest, ASlotThatIsNoObjectIsSkipped) {
    testing_support::LogCapture log;
    QorAdSlotConfig config;
    // A number, an array, null and a string each stand where an object belongs. The valid slot
    // among them must still be read.
    config.Parse(Parsed(R"({"game_login": 3, "level_end": {"channel_admob": 2},
                            "shop": [1], "video": null, "wall": "x"})"));
    EXPECT_EQ(config.toJSON(), Parsed(R"({"level_end": {"channel_admob": 2}})"));
    for (const char* slot : {"game_login", "shop", "video", "wall"}) {
        EXPECT_TRUE(
            log.contains(std::string("Wrong AdConfig: Slot ") + slot + " is not an object", 2))
            << slot;
        EXPECT_FALSE(config.IsAdSlotEnabled(slot)) << slot;
    }
    EXPECT_TRUE(config.IsAdSlotEnabled("level_end"));
}

TEST(QorAdSlotConfigTest, ChannelsWithoutAWholeNonNegativeWeightFailToInit) {
    testing_support::LogCapture log;
    QorAdSlotConfig config;
    config.Parse(Parsed(R"({"level_end": {"channel_admob": 2, "channel_minus": -4,
                                          "channel_text": "5", "channel_half": 1.5}})"));
    const auto slot = config.GetAdSlot("level_end");
    ASSERT_NE(slot, nullptr);
    // Bad channels are dropped one by one; the slot itself survives with its valid channel.
    EXPECT_EQ(slot->GetChannelWeights(), (std::map<std::string, int>{{"channel_admob", 2}}));
    EXPECT_TRUE(log.contains("Failed to init channel: channel_minus of weight -4"));
    // The logged weight is the converted number, not the source text: the string \"5\" shows as 0
    // and 1.5 shows as 1. Neither is accepted as a weight.
    EXPECT_TRUE(log.contains("Failed to init channel: channel_text of weight 0"));
    EXPECT_TRUE(log.contains("Failed to init channel: channel_half of weight 1"));
}

TEST(QorAdSlotConfigTest, ToJsonWritesTheParsedShape) {
    QorAdSlotConfig config;
    const Json::Value source =
        Parsed(R"({"game_login": {"channel_admob": 0}, "level_end": {"channel_admob": 3}})");
    config.Parse(source);
    // Channels with weight 0 are kept and written back, so a disabled slot survives the round
    // trip.
    EXPECT_EQ(config.toJSON(), source);

    QorAdSlotConfig copy;
    copy.Parse(config.toJSON());
    EXPECT_EQ(copy.toJSON(), source);
    // A null value changes nothing; the slots parsed earlier are not cleared.
    copy.Parse(Json::Value());
    EXPECT_EQ(copy.toJSON(), source);
}

TEST(QorAdSlotConfigTest, ApplyChannelWeightsSetsTheControllersWeights) {
    testing_support::LogCapture log;
    QorAdController controller;
    ASSERT_TRUE(controller.RegisterAdChannel("channel_admob", 1, false));
    ASSERT_TRUE(controller.RegisterAdChannel("channel_applovin", 1, false));
    QorAdSlotConfig config;
    config.Parse(Parsed(R"({"level_end": {"channel_admob": 5, "channel_gone": 2}})"));
    config.GetAdSlot("level_end")->ApplyChannelWeights(controller);
    // Only channels named in the slot are touched: channel_admob goes from 1 to 5 and
    // channel_applovin keeps its 1. The unregistered channel_gone is reported by the controller
    // and does not stop the others.
    EXPECT_EQ(controller.GetAdChannels()[0].weight, 5);
    EXPECT_EQ(controller.GetAdChannels()[1].weight, 1);
    EXPECT_TRUE(log.contains("Failed to find ad channel with name: channel_gone", 2));
}

}  // namespace
