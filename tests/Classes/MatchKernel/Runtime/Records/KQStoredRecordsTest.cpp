// The records of the player's settings and the server's replies, read from stored rows and
// downloads: a member of any other kind, at any depth, must leave a record that reads and
// writes again, never an exception out of the JSON library.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/MatchKernel/Runtime/Core/KQABGroupKey.h"
#include "Classes/MatchKernel/Runtime/Core/KQDynamicConfig.h"
#include "Classes/MatchKernel/Runtime/Core/KQServerConfig.h"
#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/JsonMutations.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JsonOf;

// Holds flags, numbers, strings, arrays, and objects nested in objects, so that mutations reach
// members at several depths. The server config case embeds the same text, which takes these
// members one level deeper.
constexpr const char* kDynamicConfig = R"({
    "ad_interval": 60, "paid_user_crosspromote": true, "life_recover_seconds": 900,
    "rewarded_video_provider": "fyber", "kakao_ios_sendheart": false,
    "ad_slots_prob": {"level_end": {"channel_admob": 3}},
    "rewarded_video_max_show_time": {"5": 1, "20": 4}, "report_client_err": false,
    "local_notification": {"lives": ["Full", "Come back"]}, "admobUnits": ["u1", "u2"],
    "admobUnitsConfigs": [{"delayToNextCache": 5}], "weekend_sale_days": [5, 6],
    "admobCacheStrategy": 2})";

// Fits records that can be default constructed and have Parse and toJSON. Writing is part of the
// check: a value of the wrong kind may be taken in by Parse and cause an exception only when the
// record is turned into text.
template <typename Record>
std::string ReadAndWrite(const Json::Value& value) {
    Record record;
    record.Parse(value);
    return StyledJsonText(record.toJSON());
}

// The sample is a valid text that the mutations start from. The function runs one full read and
// write and hides how each record type is created.
struct RecordCase {
    const char* name;
    std::string sample;
    std::function<std::string(const Json::Value&)> readAndWrite;
};

TEST(KQStoredRecordsTest, AMemberOfAnyOtherKindIsSurvived) {
    const RecordCase cases[] = {
        {"settings", StyledJsonText(KQSetting::Create()->toJSON()),
         [](const Json::Value& value) {
             // Settings are made through Create, so they can't use the template above. Their
             // sample comes from the record's own JSON, so a new field is mutated without a change
             // here.
             auto setting = KQSetting::Create();
             setting->Parse(value);
             return setting->toJSONStream();
         }},
        {"dynamic config", kDynamicConfig, ReadAndWrite<DYNAMIC_CONFIG>},
        {"server config",
         std::string(R"({"is_in_holiday_event": true, "active_daily_event": [{"id": 4,
             "event_name": "Carrot day", "event_start_time": "2026-12-01 00:00:00",
             "event_end_time": "2026-12-31 00:00:00", "event_in_day_start_time": 20,
             "event_in_day_duration": 7200, "event_reward": 30}], "dynamic_config": )") +
             kDynamicConfig + "}",
         ReadAndWrite<SERVER_CONFIG>},
        {"A/B group keys",
         R"({"TEST_LEVEL_DIFFICULTY_ADJUST": "true", "is_record_level_access": true})",
         ReadAndWrite<KQABGroupKey>},
        {"archive version", R"({"device-a": 4, "device-b": 2})", ReadAndWrite<KQArchiveVersion>},
    };
    // Takes in what the records log about bad members during the run; the messages are not checked
    // in this test.
    testing_support::LogCapture log;
    for (const RecordCase& c : cases) {
        testing_support::ForEachMutation(
            JsonOf(c.sample), [&c](const Json::Value& mutated, const std::string& at) {
                // Catching inside the callback lets the remaining mutations run after a failure,
                // and the message names the record, the place of the mutation and the exception.
                try {
                    // The returned text is dropped on purpose, because the check is that no
                    // exception comes out, not what the record then contains.
                    c.readAndWrite(mutated);
                } catch (const std::exception& error) {
                    ADD_FAILURE() << c.name << " " << at << ": " << error.what();
                }
            });
    }
}

}  // namespace
