/*
 * Checks the player's settings record: its starting values, what a save and reload keep, and how
 * it copes with missing, mistyped or corrupt stored text. Most tests load a KQSetting from a
 * MemoryStore, change it through its setters, then compare the store's text and write count with
 * the record's own JSON. A second record loaded from the same store stands for a restart. One test
 * goes through the real database and closes and reopens it in between, and the last two cover
 * Apply with and without a game runtime.
 */
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/DBStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/DatabaseFixture.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// A record loaded from the stored text.
std::shared_ptr<KQSetting> Loaded(MemoryStore& store) {
    // The record keeps writing to the store it was initialised with, so the store must outlive it.
    // Init is expected to succeed on corrupt text as well, which is why the tests of bad records
    // can use this helper too.
    std::shared_ptr<KQSetting> setting = KQSetting::Create();
    EXPECT_TRUE(setting->Init(&store));
    return setting;
}

void ExpectNewRecordValues(const KQSetting& setting) {
    EXPECT_TRUE(setting.IsMusicOn());
    EXPECT_TRUE(setting.IsSoundOn());
    EXPECT_TRUE(setting.IsNotifyOn());
    EXPECT_FALSE(setting.IsToUAccepted());
    EXPECT_FALSE(setting.IsLogined());
    // A new record has -1 for both the level id and the group, so asking for level -1 matches the
    // stored level and yields the stored group, -1.
    EXPECT_EQ(setting.GetABTestLevelGroupId(-1), -1);
    EXPECT_EQ(setting.GetDeepLinkType(), "");
    EXPECT_FALSE(setting.IsMATEventRecorded("OnMATEvent_Login"));
}

TEST(KQSettingTest, AFirstStartReadsTheValuesOfANewRecord) {
    MemoryStore store(KQSetting::Create()->toJSONStream());
    std::shared_ptr<KQSetting> setting = Loaded(store);
    ExpectNewRecordValues(*setting);
    // The whole record is compared, so a field added to it or a changed default shows up here.
    // DataGuid is still empty because loading does not generate the device id.
    EXPECT_EQ(setting->toJSON(), JsonOf(R"({
        "Music": true, "Sound": true, "ToU": false, "Notify": true, "Logined": false,
        "WeekEventId": 0, "BalloonEventId": 0, "AudioVersion": 0, "WeekEventGroup": 0,
        "SocialLogin": 0, "matEventsRecord": [], "DeepLinkType": "", "DeepLinkData": "",
        "GroupKeys": "", "ABTestLevelId": -1, "ABTestLevelGroupId": -1, "DataGuid": ""})"));
}

TEST(KQSettingTest, EveryFieldSurvivesASaveAndAReload) {
    MemoryStore store;
    std::shared_ptr<KQSetting> setting = Loaded(store);
    // The music switch does not save by itself; it reaches the store with the later setters, since
    // each save writes the whole record.
    setting->SetMusicOn(false);
    setting->SetToUAccepted(true);
    setting->SetAudioVersion(267);
    setting->SetWeekEventId(12);
    setting->SetWeekEventGroup(3);
    setting->SetBalloonEventId(7);
    setting->SetSocialLoginType(8);
    setting->SetLogined(true);
    setting->RecordMATEvent("b");
    setting->RecordMATEvent("a");
    setting->SetDeepLink("level", "42");
    setting->SetGroupKeys("k1,k2");
    setting->SetABTestLevelInfo(30, 2);
    const std::string id = setting->GetDeviceUniqueId();

    std::shared_ptr<KQSetting> reloaded = Loaded(store);
    EXPECT_EQ(reloaded->toJSON(), setting->toJSON());
    // The events were recorded as "b", then "a", and come out in sorted order, not in the order of
    // recording.
    EXPECT_EQ(reloaded->toJSON()["matEventsRecord"], JsonOf(R"(["a", "b"])"));
    EXPECT_EQ(reloaded->GetDeviceUniqueId(), id);
}

TEST(KQSettingTest, EachNamedSetterSavesAtOnceAndTheSwitchesWaitForSave) {
    // Each entry pairs a name for the failure message with one call. ResetDeepLink is listed
    // although the link is already empty: it has to write even when nothing changes.
    const std::vector<std::pair<const char*, std::function<void(KQSetting&)>>> setters = {
        {"SetLogined", [](KQSetting& s) { s.SetLogined(true); }},
        {"SetSocialLoginType", [](KQSetting& s) { s.SetSocialLoginType(5); }},
        {"SetWeekEventId", [](KQSetting& s) { s.SetWeekEventId(1); }},
        {"SetWeekEventGroup", [](KQSetting& s) { s.SetWeekEventGroup(1); }},
        {"SetBalloonEventId", [](KQSetting& s) { s.SetBalloonEventId(1); }},
        {"SetDeepLink", [](KQSetting& s) { s.SetDeepLink("t", "d"); }},
        {"ResetDeepLink", [](KQSetting& s) { s.ResetDeepLink(); }},
        {"SetGroupKeys", [](KQSetting& s) { s.SetGroupKeys("k"); }},
        {"SetABTestLevelInfo", [](KQSetting& s) { s.SetABTestLevelInfo(1, 1); }},
    };
    for (const auto& [name, set] : setters) {
        // A fresh store and record for each setter, so that the one write counted below can come
        // from no other call.
        MemoryStore store;
        std::shared_ptr<KQSetting> setting = Loaded(store);
        set(*setting);
        EXPECT_EQ(store.storeCount(), 1) << name;
        // The written text must match the record after the call, which fails if a setter saves
        // before it changes the field.
        EXPECT_EQ(JsonOf(store.text()), setting->toJSON()) << name;
    }

    MemoryStore store;
    std::shared_ptr<KQSetting> setting = Loaded(store);
    setting->SetMusicOn(false);
    setting->SetSoundOn(false);
    setting->SetNotifyOn(false);
    // The three switches change the record in memory alone; without the Save below they would be
    // lost at a restart.
    EXPECT_EQ(store.storeCount(), 0);
    setting->Save();
    EXPECT_EQ(JsonOf(store.text())["Notify"], false);
}

TEST(KQSettingTest, TheDeviceIdIsGeneratedOnceAndKeptAcrossARestart) {
    MemoryStore store(KQSetting::Create()->toJSONStream());
    std::shared_ptr<KQSetting> setting = Loaded(store);
    // The first request generates the id and writes it at once. If that write were missing, a
    // restart before the next save would give the device a different id.
    const std::string id = setting->GetDeviceUniqueId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(store.storeCount(), 1);
    EXPECT_EQ(setting->GetDeviceUniqueId(), id);
    // The second request finds the id in the record, so it neither generates nor writes.
    EXPECT_EQ(store.storeCount(), 1);
    EXPECT_EQ(Loaded(store)->GetDeviceUniqueId(), id);
}

TEST(KQSettingTest, AnAttributionEventIsRecordedAndSavedOnce) {
    MemoryStore store;
    std::shared_ptr<KQSetting> setting = Loaded(store);
    // The capture starts after loading, so the exact list of texts compared below holds what the
    // recording logged and nothing from Init.
    LogCapture log;
    EXPECT_TRUE(setting->RecordMATEvent("OnMATEvent_Login"));
    // The return value tells a first recording from a repeat. The repeat adds no second write and
    // no second log line.
    EXPECT_FALSE(setting->RecordMATEvent("OnMATEvent_Login"));
    EXPECT_TRUE(setting->IsMATEventRecorded("OnMATEvent_Login"));
    EXPECT_EQ(store.storeCount(), 1);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Setting mat event"});
}

TEST(KQSettingTest, TheABGroupBelongsToTheStoredLevelOnly) {
    MemoryStore store;
    std::shared_ptr<KQSetting> setting = Loaded(store);
    setting->SetABTestLevelInfo(30, 2);
    // The record holds one level and one group, here 30 and 2. Asking for any other level, such as
    // 31, gives -1 instead of the stored group.
    EXPECT_EQ(setting->GetABTestLevelGroupId(30), 2);
    EXPECT_EQ(setting->GetABTestLevelGroupId(31), -1);
}

TEST(KQSettingTest, MissingMembersReadAsFalseZeroOrEmptyAndTheDeviceIdIsKept) {
    // A readable object with one member. The missing members do not fall back to the values of a
    // new record, where music and notifications are on.
    MemoryStore store(R"({"Sound": true})");
    std::shared_ptr<KQSetting> setting = Loaded(store);
    EXPECT_FALSE(setting->IsMusicOn());
    EXPECT_TRUE(setting->IsSoundOn());
    EXPECT_FALSE(setting->IsNotifyOn());
    // A stored record without the A/B level id reads it as 0, not -1.
    EXPECT_EQ(setting->GetABTestLevelGroupId(0), 0);
    EXPECT_EQ(setting->toJSON()["DataGuid"], "");

    // Called for its effect: it puts a generated id into the record. The id is then read from the
    // JSON, which shows that the record itself holds it.
    setting->GetDeviceUniqueId();
    const std::string id = setting->toJSON()["DataGuid"].asString();
    LogCapture log;
    setting->Parse(JsonOf(R"({"DataGuid": 5})"));
    EXPECT_EQ(setting->GetDeviceUniqueId(), id);
    EXPECT_TRUE(log.contains("invalid member DataGuid", 2));
    // An empty object resets other members to false, zero or empty, but not the device id. If it
    // did, the next request would generate a new id for the same device.
    setting->Parse(JsonOf("{}"));
    EXPECT_EQ(setting->GetDeviceUniqueId(), id);
}

// A corrupt stored record never stops the start: it is logged without its content, and the
// bad fields keep the values of a new record.
TEST(KQSettingTest, ACorruptStoredRecordFallsBackToTheNewRecordValues) {
    // None of these is a JSON object: empty text, broken text, an array, a number, a string and
    // null. All must take the same path, with the new record's values and one known message.
    for (const char* text : {"", "not json {", "[true]", "7", "\"Music\"", "null"}) {
        MemoryStore store(text);
        // The capture has to exist before loading, since the message is logged while the text is
        // read.
        LogCapture log;
        std::shared_ptr<KQSetting> setting = Loaded(store);
        ExpectNewRecordValues(*setting);
        EXPECT_TRUE(log.contains("Invalid json value for KQSetting!", 2)) << text;
    }
}

TEST(KQSettingTest, MembersOfTheWrongTypeAreLoggedByNameAndKeepTheirValues) {
    // Good and bad members are mixed to show that each is judged alone: Sound, BalloonEventId and
    // DeepLinkData are read while their neighbours are refused. The 1e12 is a number but lies
    // beyond a 32-bit integer, so it is treated like a wrong type.
    MemoryStore store(R"({
        "Music": "off", "Sound": false, "Notify": [1], "WeekEventId": "twelve",
        "BalloonEventId": 4, "matEventsRecord": {"a": 1}, "DeepLinkType": 3,
        "DeepLinkData": "secret-link", "ABTestLevelId": {"x": 1}, "ABTestLevelGroupId": 1e12})");
    LogCapture log;
    std::shared_ptr<KQSetting> setting = Loaded(store);
    EXPECT_TRUE(setting->IsMusicOn());
    EXPECT_FALSE(setting->IsSoundOn());
    EXPECT_TRUE(setting->IsNotifyOn());
    EXPECT_EQ(setting->GetWeekEventId(), 0);
    EXPECT_EQ(setting->GetBalloonEventId(), 4);
    EXPECT_EQ(setting->GetDeepLinkType(), "");
    EXPECT_EQ(setting->GetDeepLinkData(), "secret-link");
    // Both A/B members were refused and kept -1, so level -1 still matches and gives group -1.
    EXPECT_EQ(setting->GetABTestLevelGroupId(-1), -1);
    for (const char* key : {"Music", "Notify", "WeekEventId", "matEventsRecord", "DeepLinkType",
                            "ABTestLevelId", "ABTestLevelGroupId"}) {
        EXPECT_TRUE(log.contains(std::string("invalid member ") + key, 2)) << key;
    }
    // Log lines name the member and leave out stored content, even content that was read without
    // trouble.
    EXPECT_FALSE(log.contains("secret-link"));

    // Array elements that are not names are left out; the names are kept.
    setting->Parse(JsonOf(R"({"matEventsRecord": ["a", 1, {"b": 2}, "c"]})"));
    EXPECT_TRUE(setting->IsMATEventRecorded("a"));
    EXPECT_TRUE(setting->IsMATEventRecorded("c"));
    // Of the four elements the number 1 and the object are dropped, which leaves "a" and "c".
    EXPECT_EQ(setting->toJSON()["matEventsRecord"].size(), 2u);
}

TEST(KQSettingTest, ACloneCopiesEveryFieldAndHasNoStore) {
    MemoryStore store;
    std::shared_ptr<KQSetting> setting = Loaded(store);
    setting->SetSoundOn(false);
    setting->SetDeepLink("t", "d");
    // The id is generated before cloning so that the comparison covers a filled DataGuid. It also
    // writes to the store, so the write count must be taken after it.
    setting->GetDeviceUniqueId();
    const int writes = store.storeCount();

    std::shared_ptr<KQSetting> clone = setting->Clone();
    EXPECT_NE(clone, setting);
    EXPECT_EQ(clone->toJSON(), setting->toJSON());
    // On a record with a store this setter would save at once. The clone has none, so neither this
    // nor the Save reaches the original's store, and the original's keys stay empty.
    clone->SetGroupKeys("other");
    clone->Save();
    EXPECT_EQ(store.storeCount(), writes);
    EXPECT_EQ(setting->GetGroupKeys(), "");
}

class KQSettingDatabaseTest : public testing_support::DatabaseFixture {};

TEST_F(KQSettingDatabaseTest, TheSettingsSurviveAReopenOfTheDatabase) {
    std::string id;
    {
        // The inner scope ends the first store and record before the database is closed, so
        // nothing of them can serve the reads after the reopening.
        DBStore store(KQ_DBDATA_SETTING);
        std::shared_ptr<KQSetting> setting = KQSetting::Create();
        setting->Init(&store);
        ExpectNewRecordValues(*setting);
        setting->SetMusicOn(false);
        setting->Save();
        setting->SetDeepLink("level", "12");
        id = setting->GetDeviceUniqueId();
    }
    // Closing and initialising again makes the second half depend on what was stored: the music
    // switch, the deep link and the device id must all come back.
    KQDBHandler::GetInstance()->Close();
    KQDBHandler::GetInstance()->Init();

    DBStore store(KQ_DBDATA_SETTING);
    std::shared_ptr<KQSetting> setting = KQSetting::Create();
    setting->Init(&store);
    EXPECT_FALSE(setting->IsMusicOn());
    EXPECT_TRUE(setting->IsSoundOn());
    EXPECT_EQ(setting->GetDeepLinkData(), "12");
    EXPECT_EQ(setting->GetDeviceUniqueId(), id);
}

TEST(KQSettingTest, ApplyReschedulesTheLocalNotifications) {
    // The scope supplies the runtime that Apply looks for. It must be in place first, because
    // without one Apply logs a message and schedules nothing.
    testing_support::FakeGameRuntimeScope scope;
    std::shared_ptr<KQSetting> setting = KQSetting::Create();
    setting->Apply();
    setting->Apply();
    // Apply reschedules on each call and does not check whether a setting has changed, so two
    // calls give two.
    EXPECT_EQ(scope.runtime->scheduleCount, 2);
}

TEST(KQSettingTest, ApplyWithoutARuntimeIsLogged) {
    LogCapture log;
    KQSetting::Create()->Apply();
    EXPECT_TRUE(log.contains("no runtime to reschedule local notifications", 2));
}

}  // namespace
