/*
 * Checks the JSON that the app events produce, from the bare base event to those with amounts,
 * timings and lists. One table holds a filled example of each event with its expected keys and
 * styled text, and two tests walk it: one compares keys and text, the other the JSON type of every
 * value. The remaining tests cover what the table cannot show, such as unfilled events, the
 * derived loaded count, 64-bit amounts and a type text set by the sender. Events are built through
 * factories and read through toJSON on the base type.
 */
#include "libQorSDK/core/internal/QorAppEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

// One row of the table. A new event needs a name for the failure trace, a factory, its keys and
// the exact text it should produce.
struct EventCase {
    std::string name;
    // A factory is stored instead of an event because unique_ptr cannot be copied, while the rows
    // of an initialiser list are copied into the vector. Each call gives a fresh event.
    std::function<std::unique_ptr<QorAppEvent>()> make;
    // In the order the event writes them.
    std::vector<std::string> keys;
    // The members appear here sorted by key, so this order usually differs from the one in keys.
    // The text ends with a newline.
    std::string styledText;
};

// Builds an event of the concrete type, lets the callback set its fields and hands it back as the
// base type. The event type has to be named at the call, since it cannot be deduced from a lambda
// passed as std::function.
template <typename Event>
std::unique_ptr<QorAppEvent> filled(const std::function<void(Event&)>& fill) {
    auto event = std::make_unique<Event>();
    fill(*event);
    return event;
}

// Every filled event below, as the tables' cases.
std::vector<EventCase> eventCases() {
    // The fillers do not set type, so the type text in each expected result comes from the event's
    // own default.
    return {
        {"QorAppEvent",
         [] { return std::make_unique<QorAppEvent>(); },
         {"type"},
         "{\n"
         "   \"type\" : \"event\"\n"
         "}\n"},
        {"QorLoginAppEvent",
         [] { return filled<QorLoginAppEvent>([](auto& e) { e.version = "1.4.2"; }); },
         {"type", "version"},
         "{\n"
         "   \"type\" : \"login\",\n"
         "   \"version\" : \"1.4.2\"\n"
         "}\n"},
        {"QorAdAppEvent",
         [] { return filled<QorAdAppEvent>([](auto& e) { e.action = "click"; }); },
         {"type", "action"},
         "{\n"
         "   \"action\" : \"click\",\n"
         "   \"type\" : \"ad\"\n"
         "}\n"},
        {"QorTryLoadAdAppEvent",
         [] {
             // The generic lambda receives the concrete event, so it can set fields such as unitId
             // that the base type does not have.
             return filled<QorTryLoadAdAppEvent>([](auto& e) {
                 e.action = "load";
                 e.unitId = "unit-7";
             });
         },
         {"type", "action", "unitId"},
         "{\n"
         "   \"action\" : \"load\",\n"
         "   \"type\" : \"ad_try_load\",\n"
         "   \"unitId\" : \"unit-7\"\n"
         "}\n"},
        {"QorLoadAdSuccessAppEvent",
         [] {
             return filled<QorLoadAdSuccessAppEvent>([](auto& e) {
                 e.action = "loaded";
                 e.unitId = "unit-7";
                 // A whole number without a fraction in the text, unlike the intervals further
                 // down, which are real values.
                 e.loadTime = 1250;
             });
         },
         {"type", "action", "unitId", "loadTime"},
         "{\n"
         "   \"action\" : \"loaded\",\n"
         "   \"loadTime\" : 1250,\n"
         "   \"type\" : \"ad_load_success\",\n"
         "   \"unitId\" : \"unit-7\"\n"
         "}\n"},
        {"QorLoadAdFailAppEvent",
         [] {
             return filled<QorLoadAdFailAppEvent>([](auto& e) {
                 e.action = "failed";
                 e.unitId = "unit-7";
                 e.reason = "no fill";
             });
         },
         {"type", "action", "unitId", "reason"},
         "{\n"
         "   \"action\" : \"failed\",\n"
         "   \"reason\" : \"no fill\",\n"
         "   \"type\" : \"ad_load_fail\",\n"
         "   \"unitId\" : \"unit-7\"\n"
         "}\n"},
        {"QorTryShowAdAppEvent",
         [] {
             return filled<QorTryShowAdAppEvent>([](auto& e) {
                 e.action = "show";
                 e.flag = "interstitial";
                 e.reason = "level end";
                 // A real value keeps its fraction when written, so 30.0 must appear as 30.0 and
                 // not as 30.
                 e.interval = 30.0;
                 e.levelFlag = "L12";
             });
         },
         {"type", "action", "flag", "reason", "interval", "levelFlag"},
         "{\n"
         "   \"action\" : \"show\",\n"
         "   \"flag\" : \"interstitial\",\n"
         "   \"interval\" : 30.0,\n"
         "   \"levelFlag\" : \"L12\",\n"
         "   \"reason\" : \"level end\",\n"
         "   \"type\" : \"ad_try_show\"\n"
         "}\n"},
        {"QorCanNotShowAdAppEvent",
         [] {
             return filled<QorCanNotShowAdAppEvent>([](auto& e) {
                 e.action = "blocked";
                 e.reason = "too soon";
                 // 12.5 and the 0.25 used further down are exact in binary, so their text does not
                 // depend on rounding.
                 e.interval = 12.5;
                 e.levelFlag = "L3";
             });
         },
         {"type", "action", "reason", "interval", "levelFlag"},
         "{\n"
         "   \"action\" : \"blocked\",\n"
         "   \"interval\" : 12.5,\n"
         "   \"levelFlag\" : \"L3\",\n"
         "   \"reason\" : \"too soon\",\n"
         "   \"type\" : \"ad_can_not_show\"\n"
         "}\n"},
        {"QorShowAdFailAppEvent",
         [] {
             return filled<QorShowAdFailAppEvent>([](auto& e) {
                 e.action = "show failed";
                 // This event names its place in slot and has no reason key, unlike the one for an
                 // ad that cannot be shown.
                 e.slot = "end";
                 e.interval = 0.25;
                 e.levelFlag = "L4";
             });
         },
         {"type", "action", "slot", "interval", "levelFlag"},
         "{\n"
         "   \"action\" : \"show failed\",\n"
         "   \"interval\" : 0.25,\n"
         "   \"levelFlag\" : \"L4\",\n"
         "   \"slot\" : \"end\",\n"
         "   \"type\" : \"ad_show_fail\"\n"
         "}\n"},
        {"QorShowAdSuccessAppEvent",
         [] {
             return filled<QorShowAdSuccessAppEvent>([](auto& e) {
                 e.action = "shown";
                 e.slot = "end";
                 e.interval = 45.0;
                 e.unitId = "unit-9";
                 e.floorRank = 2;
                 // The 0 is deliberate: all three ids are written, but loadedCount comes out as 2
                 // because only 3 and 5 are above zero. The count has no setter here, as toJSON
                 // derives it from this list.
                 e.loadedUnitIds = {3, 0, 5};
             });
         },
         {"type", "action", "slot", "interval", "unitId", "floorRank", "loadedUnitIds",
          "loadedCount"},
         "{\n"
         "   \"action\" : \"shown\",\n"
         "   \"floorRank\" : 2,\n"
         "   \"interval\" : 45.0,\n"
         "   \"loadedCount\" : 2,\n"
         "   \"loadedUnitIds\" : [ 3, 0, 5 ],\n"
         "   \"slot\" : \"end\",\n"
         "   \"type\" : \"ad_show_success\",\n"
         "   \"unitId\" : \"unit-9\"\n"
         "}\n"},
        {"QorRewardedVideoAppEvent",
         [] { return filled<QorRewardedVideoAppEvent>([](auto& e) { e.action = "complete"; }); },
         {"type", "action"},
         "{\n"
         "   \"action\" : \"complete\",\n"
         "   \"type\" : \"rewarded_video\"\n"
         "}\n"},
        {"QorSessionAppEvent",
         [] { return filled<QorSessionAppEvent>([](auto& e) { e.action = "start"; }); },
         {"type", "action"},
         "{\n"
         "   \"action\" : \"start\",\n"
         "   \"type\" : \"session\"\n"
         "}\n"},
        {"QorForegroundAppEvent",
         [] { return filled<QorForegroundAppEvent>([](auto& e) { e.action = "resume"; }); },
         {"type", "action"},
         "{\n"
         "   \"action\" : \"resume\",\n"
         "   \"type\" : \"session_foreground\"\n"
         "}\n"},
        {"QorBackgroundAppEvent",
         [] {
             return filled<QorBackgroundAppEvent>([](auto& e) {
                 e.action = "pause";
                 // The play time is a real value too, so 600.0 is written with its fraction.
                 e.playTime = 600.0;
             });
         },
         {"type", "action", "playTime"},
         "{\n"
         "   \"action\" : \"pause\",\n"
         "   \"playTime\" : 600.0,\n"
         "   \"type\" : \"session_background\"\n"
         "}\n"},
        {"QorRewardAppEvent",
         [] { return filled<QorRewardAppEvent>([](auto& e) { e.contentId = "daily_5"; }); },
         {"type", "content_id"},
         "{\n"
         "   \"content_id\" : \"daily_5\",\n"
         "   \"type\" : \"reward\"\n"
         "}\n"},
        {"QorSpendCreditsAppEvent",
         [] {
             return filled<QorSpendCreditsAppEvent>([](auto& e) {
                 e.credit = "coins";
                 e.amount = 900;
                 // The field is contentId but its JSON key is content_id, whereas hasAmount below
                 // keeps the same spelling in both.
                 e.contentId = "moves_5";
                 e.flag = "in level";
                 // The amount held is written as given; nothing is subtracted from it for the 900
                 // spent.
                 e.hasAmount = 1200;
             });
         },
         {"type", "credit", "amount", "content_id", "flag", "hasAmount"},
         "{\n"
         "   \"amount\" : 900,\n"
         "   \"content_id\" : \"moves_5\",\n"
         "   \"credit\" : \"coins\",\n"
         "   \"flag\" : \"in level\",\n"
         "   \"hasAmount\" : 1200,\n"
         "   \"type\" : \"spend_credits\"\n"
         "}\n"},
        {"QorOperationAppEvent",
         [] { return filled<QorOperationAppEvent>([](auto& e) { e.action = "open_shop"; }); },
         {"type", "action"},
         "{\n"
         "   \"action\" : \"open_shop\",\n"
         "   \"type\" : \"operation\"\n"
         "}\n"},
        {"QorPlayLevelAppEvent",
         [] {
             return filled<QorPlayLevelAppEvent>([](auto& e) {
                 e.action = "start";
                 // The level is a JSON integer here, while levelFlag in the ad events is a string
                 // such as L12.
                 e.level = 12;
                 e.flag = "retry";
             });
         },
         {"type", "action", "level", "flag"},
         "{\n"
         "   \"action\" : \"start\",\n"
         "   \"flag\" : \"retry\",\n"
         "   \"level\" : 12,\n"
         "   \"type\" : \"play_level\"\n"
         "}\n"},
        {"QorEndLevelAppEvent",
         [] {
             return filled<QorEndLevelAppEvent>([](auto& e) {
                 e.action = "win";
                 e.level = 12;
                 e.flag = "first";
                 // The score is the one key this event has beyond those of the play level event;
                 // the rest are written alike.
                 e.score = 4200;
             });
         },
         {"type", "action", "level", "flag", "score"},
         "{\n"
         "   \"action\" : \"win\",\n"
         "   \"flag\" : \"first\",\n"
         "   \"level\" : 12,\n"
         "   \"score\" : 4200,\n"
         "   \"type\" : \"end_level\"\n"
         "}\n"},
    };
}

// Works on its own copy, so the table row keeps its keys in write order.
std::vector<std::string> sorted(std::vector<std::string> keys) {
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(QorAppEventTest, EveryEventWritesExactlyItsKeysAndValues) {
    for (const EventCase& c : eventCases()) {
        SCOPED_TRACE(c.name);
        const Json::Value json = c.make()->toJSON();
        // Stops this test early on anything but an object, because getMemberNames below needs an
        // object or null.
        ASSERT_TRUE(json.isObject());
        // Objects iterate by key name, so the write order shows only as the key set.
        EXPECT_EQ(json.getMemberNames(), sorted(c.keys));
        // Comparing the full text also catches wrong values and number formats, which the key
        // comparison would let through.
        EXPECT_EQ(StyledJsonText(json), c.styledText);
    }
}

TEST(QorAppEventTest, EveryKeyHasItsJsonType) {
    // The styled text does not tell a signed from an unsigned number, nor each int width.
    const std::map<std::string, Json::ValueType> types = {
        {"loadTime", Json::intValue},    {"floorRank", Json::intValue},
        {"loadedCount", Json::intValue}, {"level", Json::intValue},
        {"score", Json::intValue},       {"amount", Json::intValue},
        {"hasAmount", Json::intValue},   {"interval", Json::realValue},
        {"playTime", Json::realValue},   {"loadedUnitIds", Json::arrayValue},
    };
    // This walks the same table, so an event added there is covered here without further work.
    for (const EventCase& c : eventCases()) {
        const Json::Value json = c.make()->toJSON();
        for (const std::string& key : json.getMemberNames()) {
            SCOPED_TRACE(c.name + " " + key);
            const auto found = types.find(key);
            // A key that is not in the map is expected to be a string. A new key holding a number
            // or an array must therefore be added to the map, or this test fails.
            const Json::ValueType expected =
                found == types.end() ? Json::stringValue : found->second;
            EXPECT_EQ(json[key].type(), expected);
        }
    }
}

TEST(QorAppEventTest, UnfilledEventsWriteEmptyAndZeroValues) {
    // This event is used because it has strings, an integer, a real value, a list and the derived
    // count all at once.
    const Json::Value json = QorShowAdSuccessAppEvent().toJSON();
    EXPECT_EQ(StyledJsonText(json),
              "{\n"
              "   \"action\" : \"\",\n"
              "   \"floorRank\" : 0,\n"
              "   \"interval\" : 0.0,\n"
              "   \"loadedCount\" : 0,\n"
              "   \"loadedUnitIds\" : [],\n"
              "   \"slot\" : \"\",\n"
              "   \"type\" : \"ad_show_success\",\n"
              "   \"unitId\" : \"\"\n"
              "}\n");
    // An empty list must be written as an array and not as null, so that a reader finds the same
    // type whether or not ids were loaded.
    EXPECT_TRUE(json["loadedUnitIds"].isArray());
}

TEST(QorAppEventTest, LoadedCountCountsOnlyIdsAboveZero) {
    // Each case pairs the ids with the expected count. In the third, only 1 and 9 are above zero,
    // so the negative ids and the 0 are passed over and the count is 2.
    const std::pair<std::vector<int>, int> cases[] = {
        {{3, 0, 5}, 2},
        {{0, 0}, 0},
        {{-4, 1, -1, 0, 9}, 2},
        {{7}, 1},
    };
    for (const auto& [ids, count] : cases) {
        QorShowAdSuccessAppEvent event;
        event.loadedUnitIds = ids;
        const Json::Value json = event.toJSON();
        EXPECT_EQ(json["loadedCount"].asInt(), count);
        // The list is written whole, including ids that are not counted. The size is asserted
        // first because the loop below indexes by the input's length.
        ASSERT_EQ(json["loadedUnitIds"].size(), ids.size());
        for (Json::ArrayIndex i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(json["loadedUnitIds"][i].asInt(), ids[i]);
        }
    }
}

TEST(QorAppEventTest, AmountsBeyondThirtyTwoBitsAreKeptExactly) {
    // 2^53 + 1 is also lost by a detour through double.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {2147483648LL, 4294967297LL},
        {9007199254740993LL, -9007199254740993LL},
        {INT64_MAX, INT64_MIN},
    };
    for (const auto& [amount, held] : cases) {
        QorSpendCreditsAppEvent event;
        event.amount = amount;
        event.hasAmount = held;
        const Json::Value json = event.toJSON();
        EXPECT_EQ(json["amount"].asInt64(), amount);
        EXPECT_EQ(json["hasAmount"].asInt64(), held);
        const std::string text = StyledJsonText(json);
        // The search includes the comma and line break after the number, so extra digits or a
        // fraction would not match. This works because type sorts after both keys, so neither is
        // the last member. The opening quote keeps amount from matching inside hasAmount.
        EXPECT_NE(text.find("\"amount\" : " + std::to_string(amount) + ",\n"), std::string::npos)
            << text;
        EXPECT_NE(text.find("\"hasAmount\" : " + std::to_string(held) + ",\n"), std::string::npos)
            << text;
    }
}

TEST(QorAppEventTest, TheSenderMaySetTheTypeText) {
    // The constructor argument replaces the default end_level, so the same event can be sent under
    // another type text.
    QorEndLevelAppEvent given("level_end");
    EXPECT_EQ(given.toJSON()["type"].asString(), "level_end");

    QorForegroundAppEvent assigned;
    // The type is an ordinary field read when toJSON runs, so assigning it after construction is
    // enough.
    assigned.type = "resume";
    EXPECT_EQ(assigned.toJSON()["type"].asString(), "resume");
}

}  // namespace
