/*
 * Checks how the runtime reconciles a user's record on the device with the copy on the server. A
 * load or upload leaves a request in the fake network, the test answers it, and the runtime then
 * takes the server copy, keeps and uploads its own, holds the server copy for the player to
 * choose, or fails the sync. Archive versions, which map a device to a count of saves, decide
 * between two copies where they can be compared. The outcome is read from the record, its database
 * row, the uploaded payload, the indicator's calls and the shared journal. Stored rows have to be
 * written before the user is bound.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQSyncUserDataManager.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Records/KQArchiveVersion.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Scenes/GameScene.h"
#include "libQorSDK/core/internal/JsonStreaming.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/CallJournal.h"
#include "support/Data/JsonOf.h"
#include "support/Engine/QuietScene.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeSyncUserDataLayer.h"
#include "support/Runtime/FakeWorldMapLayer.h"
#include "support/Runtime/GameRuntimeFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeSyncUserDataLayer;
using testing_support::FakeWorldMapLayer;
using testing_support::JsonOf;
using testing_support::LogCapture;

constexpr const char* kUser = "fb100";

// The journal from the first entry equal to the given one (the binding before it is another
// test's subject); empty when there is none.
CallJournal From(const CallJournal& journal, const std::string& first) {
    // The search stops at the first match and the result runs to the end of the journal, so a
    // missing entry gives an empty list and the comparison in the test fails.
    for (auto entry = journal.begin(); entry != journal.end(); ++entry) {
        if (*entry == first) {
            return CallJournal(entry, journal.end());
        }
    }
    return {};
}

using StillGameScene = testing_support::QuietScene<GameScene>;
using StillScene = testing_support::QuietScene<>;

// The runtime started on the demo tree with a presentation that holds the sync indicator; the
// test binds the users itself.
class KQGameRuntimeSyncTest : public testing_support::GameRuntimeFixture {
protected:
    // No user is bound here, because several tests must first write rows that the login is to
    // find. The animation gets a plain pointer to the indicator, which is a member of the fixture
    // and so lives through the whole test body.
    void SetUp() override {
        GameRuntimeFixture::SetUp();
        parts->viewManager->animation = std::make_shared<KQAnimation>();
        parts->viewManager->animation->SetSyncUserDataLayer(&indicator);
        runtime = KQGameRuntimeImpl::GetInstance();
    }

    // The guest plays up to the level, then the social user logs in on this device.
    void GuestReachesLevelThenUserLogsIn(int32_t guestLevel) {
        // The empty id stands for the guest. The guest's record is saved before the user is bound,
        // so that the progress is in the guest's row and can be taken over from there.
        runtime->InitWhenUserLogin("");
        runtime->GetUserData()->SetCurrentLevel(guestLevel, false);
        ASSERT_TRUE(runtime->GetUserData()->Save());
        BindUser(kUser);
    }

    void BindUser(const std::string& id) {
        // What the binding itself causes is dropped from both lists, so a test sees just what
        // follows the login.
        runtime->InitWhenUserLogin(id);
        parts->journal->clear();
        indicator.calls.clear();
    }

    // The user's record with the level, crystals and version, as its row holds it.
    void StoreUserRecord(const std::string& id, int32_t level, int32_t crystals,
                         const char* version) {
        // The row is written straight to the database without touching the runtime's current
        // record. A test therefore calls this before BindUser, which then finds the stored
        // progress. A version of "null" stands for a record without counted saves.
        std::shared_ptr<KQUserData> record = KQUserData::Create();
        record->SetSocialUserId(id);
        record->SetCurrentLevel(level, false);
        record->SetCrystalCount(crystals);
        record->GetArchiveVersion().Parse(JsonOf(version));
        JsonStreaming text(record.get());
        ASSERT_TRUE(KQDBHandler::GetInstance()->UpdateUserProfileById(id, text.toJSONStream()));
    }

    // A load answer that holds a server copy.
    static Json::Value ServerCopyReply(const std::string& id, int32_t level, int32_t crystals,
                                       const char* version) {
        Json::Value record = JsonOf("{}");
        record["SocialUserId"] = id;
        record["curLevelId"] = level;
        record["CrystalCount"] = crystals;
        record["ArchiveVersion"] = JsonOf(version);
        Json::Value reply(Json::objectValue);
        reply["is_exist"] = true;
        reply["uuid"] = "server-uuid";
        // The record travels as JSON text inside the reply, not as a nested object; the malformed
        // cases below depend on this.
        reply["user_data"] = StyledJsonText(record);
        return reply;
    }

    // Asks for the server copy and answers with the reply.
    void LoadAndAnswer(bool ok, const Json::Value& reply) {
        runtime->LoadUserData(false);
        // Exactly one load request may exist at this point, so a test that calls this in a loop
        // has to clear the recorded requests first.
        ASSERT_EQ(network->requestsTo("api/user/load").size(), 1u);
        network->requestsTo("api/user/load")[0].completion(ok, reply);
    }

    int32_t StoredLevel(const std::string& id) const {
        // Reads the database row and not the record in memory, which shows whether a change was
        // really stored.
        const Json::Value row = JsonOf(KQDBHandler::GetInstance()->QueryUserProfileById(id));
        return row["curLevelId"].asInt();
    }

    Json::Value UploadedRecord(size_t index) const {
        // The upload carries the record as text, so it is parsed again here. An index without a
        // request makes at() throw and the test fail.
        return JsonOf(network->requestsTo("api/user/save").at(index).payload["data"].asString());
    }

    KQSyncUserDataManager::FromWhere SyncOrigin() const {
        return KQSyncUserDataManager::getInstance()->getFromWhere();
    }

    FakeSyncUserDataLayer indicator;
    std::shared_ptr<KQGameRuntimeImpl> runtime;
};

TEST_F(KQGameRuntimeSyncTest, AGuestHasNoServerCopyToLoad) {
    BindUser("");
    // The guest has no id to ask with, so neither a request is sent nor the indicator touched.
    runtime->LoadUserData(false);

    EXPECT_TRUE(network->requestsTo("api/user/load").empty());
    EXPECT_TRUE(indicator.calls.empty());
}

TEST_F(KQGameRuntimeSyncTest, ALoadShowsTheIndicatorAndAsksForTheUsersCopy) {
    BindUser(kUser);
    runtime->LoadUserData(false);

    ASSERT_EQ(network->requestsTo("api/user/load").size(), 1u);
    EXPECT_EQ(network->requestsTo("api/user/load")[0].payload,
              JsonOf(R"({"user_facebook_id": "fb100"})"));
    // A load that is not automatic makes the indicator visible before it starts the animation, and
    // it moves the sync machine to its start state.
    EXPECT_EQ(indicator.calls, (CallJournal{"setVisible true", "playSyncAnimation"}));
    EXPECT_EQ(SyncOrigin(), KQSyncUserDataManager::SyncUserDataStart);
}

TEST_F(KQGameRuntimeSyncTest, AnAutomaticLoadKeepsTheIndicatorHiddenAndTheMachineAlone) {
    BindUser(kUser);
    // The flag marks the load as automatic: the animation is started but setVisible is not called,
    // and the sync machine stays at its default place.
    runtime->LoadUserData(true);

    EXPECT_EQ(indicator.calls, (CallJournal{"playSyncAnimation"}));
    EXPECT_EQ(SyncOrigin(), KQSyncUserDataManager::DefaultPlace);
}

// Every answer that is not a well-formed copy of the asking user's record fails the sync: the
// failure is shown, the machine told, nothing held and the record untouched.
TEST_F(KQGameRuntimeSyncTest, AMalformedOrForeignLoadAnswerIsAFailedSync) {
    struct Case {
        const char* name;
        bool ok;
        Json::Value reply;
        const char* logLine;
    };
    // A valid answer that each changed case starts from. Because one member is replaced at a time,
    // a failure can be traced to that member and not to another part of the reply.
    const Json::Value good = ServerCopyReply(kUser, 9, 99, R"({"X": 4})");
    // The reply is copied on each call, so the valid answer stays unchanged for the next case.
    const auto with = [&good](const char* key, Json::Value value) {
        Json::Value reply = good;
        reply[key] = std::move(value);
        return reply;
    };
    const auto withRecord = [&with](const char* text) { return with("user_data", text); };
    // The cases go from the outside in: the request, the shape of the reply, the types of its
    // members, the text of the record, the types inside the record and finally its owner. Each has
    // its own log line, which proves that the intended check rejected it and not an earlier one.
    const Case cases[] = {
        {"a failed request", false, Json::Value(), "load user data failed"},
        {"not an object", true, JsonOf("[1, 2]"), "load user data failed"},
        {"is_exist not a bool", true, with("is_exist", "yes"),
         R"(response["is_exist"] is not the bool type.)"},
        {"uuid not a text", true, with("uuid", 7), R"(response["uuid"] is not the string type.)"},
        {"user_data not a text", true, with("user_data", JsonOf("{}")),
         R"(response["user_data"] is not the string type.)"},
        {"user_data not JSON", true, withRecord("{\"curLevelId\": "),
         R"(response["user_data"] can not be used to be parsed to a json value.)"},
        {"user_data not an object", true, withRecord("[1]"),
         R"(response["user_data"] is not a record)"},
        {"a level that is not a number", true,
         withRecord(R"({"SocialUserId": "fb100", "curLevelId": "9"})"),
         "has a member curLevelId of the wrong type"},
        {"a version that is not an object", true,
         withRecord(R"({"SocialUserId": "fb100", "ArchiveVersion": 3})"),
         "has a member ArchiveVersion of the wrong type"},
        {"another user's copy", true, ServerCopyReply("fb999", 9, 99, R"({"X": 4})"),
         "the server copy belongs to another user"},
        {"a copy without a user", true, withRecord(R"({"curLevelId": 9})"),
         "the server copy belongs to another user"},
    };
    BindUser(kUser);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // LoadAndAnswer insists on a single load request, so the one from the previous case has to
        // go.
        network->otherRequests.clear();
        indicator.calls.clear();
        LogCapture log;

        LoadAndAnswer(test.ok, test.reply);

        EXPECT_TRUE(log.contains(test.logLine));
        EXPECT_EQ(indicator.calls.back(), "playSyncFailureAnimation");
        EXPECT_EQ(SyncOrigin(), KQSyncUserDataManager::SyncUserDataAnimationFailure);
        EXPECT_FALSE(runtime->HasServerUserData());
        // The record still stands at level 1 although several of the rejected copies carry level
        // 9, and nothing was uploaded either.
        EXPECT_EQ(runtime->GetUserData()->GetCurrentLevel(), 1);
        EXPECT_TRUE(network->requestsTo("api/user/save").empty());
        EXPECT_EQ(*parts->journal, CallJournal{});
    }
}

TEST_F(KQGameRuntimeSyncTest, AnAnswerForAUserWhoLoggedOutIsAFailedSync) {
    BindUser(kUser);
    runtime->LoadUserData(false);
    // The user changes while the request is open. The answer is well formed and belongs to the
    // user who asked, but that is no longer the user who is logged in, so it must not reach the
    // new record.
    BindUser("fb200");
    LogCapture log;

    network->requestsTo("api/user/load")[0].completion(
        true, ServerCopyReply(kUser, 9, 99, R"({"X": 4})"));

    EXPECT_TRUE(log.contains("LoadUserDataCallback: different user"));
    EXPECT_FALSE(runtime->HasServerUserData());
    EXPECT_EQ(runtime->GetUserData()->GetSocialUserId(), "fb200");
}

TEST_F(KQGameRuntimeSyncTest, ANewUserWithoutAServerCopyTakesOverTheGuestsProgress) {
    GuestReachesLevelThenUserLogsIn(4);
    // The reply needs no other member when no copy exists.
    Json::Value reply(Json::objectValue);
    reply["is_exist"] = false;

    LoadAndAnswer(true, reply);

    EXPECT_EQ(runtime->GetUserData()->GetSocialUserId(), kUser);
    EXPECT_EQ(runtime->GetUserData()->GetCurrentLevel(), 4);
    // The guest's level 4 is now in the user's own row as well as in memory, and the upload below
    // carries it under the user's id.
    EXPECT_EQ(StoredLevel(kUser), 4);
    ASSERT_EQ(network->requestsTo("api/user/save").size(), 1u);
    const Json::Value uploaded = UploadedRecord(0);
    EXPECT_EQ(uploaded["curLevelId"], 4);
    EXPECT_EQ(uploaded["SocialUserId"], kUser);
    const std::string device = runtime->GetSetting()->GetDeviceUniqueId();
    // The upload counts as this device's first save, so its entry in the version is 1.
    EXPECT_EQ(uploaded["ArchiveVersion"][device], 1);
    EXPECT_TRUE(runtime->IsArchiveDecisionPending());
    // The level changed: the presentation starts over, the tutorial is cancelled, the dialogs
    // are told and the map is entered at the new level.
    EXPECT_EQ(From(*parts->journal, "setInitialState"),
              (CallJournal{"setInitialState", "KQIntroManager::CancelIntroduction",
                           "KQViewManager::DispatchOnUserDataSynchronized",
                           "KQViewManager::EnterWorldMap 4 0 0"}));
    EXPECT_EQ(indicator.calls.back(), "playSyncSuccessAnimation");
}

// The user's row on this device holds progress of its own that the guest has not passed: it
// is kept and uploaded rather than overwritten by the guest's.
TEST_F(KQGameRuntimeSyncTest, AUserWithProgressOfTheirOwnKeepsItWhenTheServerHasNoCopy) {
    // The user's row is at level 12 and the guest reaches level 4, so taking over the guest's
    // progress would lose eight levels.
    StoreUserRecord(kUser, 12, 20, R"({"X": 3})");
    GuestReachesLevelThenUserLogsIn(4);
    Json::Value reply(Json::objectValue);
    reply["is_exist"] = false;
    LogCapture log;

    LoadAndAnswer(true, reply);

    EXPECT_TRUE(log.contains("no server copy; the user's own progress is kept"));
    EXPECT_EQ(runtime->GetUserData()->GetCurrentLevel(), 12);
    EXPECT_EQ(StoredLevel(kUser), 12);
    // The guest's row is left as it was, so the two records stay apart.
    EXPECT_EQ(StoredLevel(""), 4);
    ASSERT_EQ(network->requestsTo("api/user/save").size(), 1u);
    EXPECT_EQ(UploadedRecord(0)["curLevelId"], 12);
    EXPECT_TRUE(runtime->IsArchiveDecisionPending());
}

TEST_F(KQGameRuntimeSyncTest, AServerCopyFurtherOnThanLevelOneIsTakenWithoutAsking) {
    BindUser(kUser);

    // The user has no stored row and so stands at level 1, and the server copy has no version to
    // compare. Level 7 with 55 crystals replaces it without a question, is stored and is uploaded
    // again.
    LoadAndAnswer(true, ServerCopyReply(kUser, 7, 55, "null"));

    EXPECT_EQ(runtime->GetUserData()->GetCurrentLevel(), 7);
    EXPECT_EQ(runtime->GetUserData()->GetCrystalCount(), 55);
    EXPECT_EQ(StoredLevel(kUser), 7);
    EXPECT_FALSE(runtime->HasServerUserData());
    ASSERT_EQ(network->requestsTo("api/user/save").size(), 1u);
    EXPECT_EQ(UploadedRecord(0)["curLevelId"], 7);
    // The first three calls belong to the load. The last two come from the upload that follows it,
    // which shows no result because the test leaves that request unanswered.
    EXPECT_EQ(indicator.calls,
              (CallJournal{"setVisible true", "playSyncAnimation", "playSyncSuccessAnimation",
                           "setVisible true", "playSyncAnimation"}));
}

TEST_F(KQGameRuntimeSyncTest, ANewerDeviceVersionKeepsTheDeviceCopyAndMergesTheVersions) {
    // The device is ahead for X, 3 against 2, and has a count for Y that the server lacks, so its
    // version is the newer one. The higher level and crystal count of the server copy do not
    // matter.
    StoreUserRecord(kUser, 5, 20, R"({"X": 3, "Y": 1})");
    BindUser(kUser);

    LoadAndAnswer(true, ServerCopyReply(kUser, 9, 99, R"({"X": 2})"));

    EXPECT_EQ(runtime->GetUserData()->GetCurrentLevel(), 5);
    EXPECT_FALSE(runtime->HasServerUserData());
    ASSERT_EQ(network->requestsTo("api/user/save").size(), 1u);
    const Json::Value version = UploadedRecord(0)["ArchiveVersion"];
    // The merged version keeps the higher count for X and the entry for Y, and adds this device
    // with its first save.
    EXPECT_EQ(version["X"], 3);
    EXPECT_EQ(version["Y"], 1);
    EXPECT_EQ(version[runtime->GetSetting()->GetDeviceUniqueId()], 1);
    // The device copy stays: nothing is replaced, so neither the map nor the dialogs are told.
    EXPECT_EQ(*parts->journal, CallJournal{"setInitialState"});
}

// Copies the versions do not decide are held for the player: on the game scene the choice
// opens at once, elsewhere when the game scene starts.
TEST_F(KQGameRuntimeSyncTest, AnUndecidedCopyWaitsForTheGameScene) {
    // Both copies are at level 5 and neither has a version, so the 20 and 35 crystals cannot
    // settle which one is right.
    StoreUserRecord(kUser, 5, 20, "null");
    BindUser(kUser);
    // This scene is not a game scene, so the copy is held and the choice does not open yet.
    StillScene loginScene;
    runtime->SetCurrentScene(&loginScene);

    LoadAndAnswer(true, ServerCopyReply(kUser, 5, 35, "null"));

    EXPECT_TRUE(runtime->HasServerUserData());
    EXPECT_EQ(*parts->journal, CallJournal{});
    FakeWorldMapLayer map;
    runtime->SetWorldMapLayer(&map);
    StillGameScene gameScene;
    runtime->SetCurrentScene(&gameScene);
    EXPECT_TRUE(runtime->StartGame());
    EXPECT_EQ(parts->journal->front(), "KQViewManager::ShowArchiveSelectLayer");
    // Nothing may be uploaded before the player has chosen, or the server copy could be
    // overwritten.
    EXPECT_TRUE(network->requestsTo("api/user/save").empty());
    // The map and the scenes are locals, so the runtime must drop its pointers to them before they
    // are destroyed.
    runtime->SetWorldMapLayer(nullptr);
    runtime->SetCurrentScene(nullptr);
}

TEST_F(KQGameRuntimeSyncTest, IncomparableVersionsOpenTheChoiceAtOnceOnTheGameScene) {
    StoreUserRecord(kUser, 5, 20, R"({"X": 3})");
    BindUser(kUser);
    StillGameScene gameScene;
    runtime->SetCurrentScene(&gameScene);

    // The device counts 3 for X and nothing for Y, the server 1 for Y and nothing for X. Each has
    // a save the other does not know, so neither version is newer, and the higher level on the
    // server does not decide it.
    LoadAndAnswer(true, ServerCopyReply(kUser, 9, 99, R"({"Y": 1})"));

    EXPECT_TRUE(runtime->HasServerUserData());
    EXPECT_EQ(*parts->journal, CallJournal{"KQViewManager::ShowArchiveSelectLayer"});
    runtime->SetCurrentScene(nullptr);
}

TEST_F(KQGameRuntimeSyncTest, ThePlayersChoiceOfTheServerCopyReplacesTheRecordAndUploadsIt) {
    StoreUserRecord(kUser, 5, 20, R"({"X": 3})");
    BindUser(kUser);
    LoadAndAnswer(true, ServerCopyReply(kUser, 9, 99, R"({"Y": 1})"));
    // Everything up to the held copy is dropped, so that the entries below belong to the player's
    // choice.
    parts->journal->clear();
    FakeWorldMapLayer map;
    runtime->SetWorldMapLayer(&map);

    runtime->SelectArchiveResult(KQGameRuntime::ARCHIVE_SERVER);

    EXPECT_EQ(runtime->GetUserData()->GetCurrentLevel(), 9);
    EXPECT_EQ(StoredLevel(kUser), 9);
    EXPECT_FALSE(runtime->HasServerUserData());
    EXPECT_EQ(map.avatarUpdates, 1);
    // The server copy's version, with this device's save counted.
    const Json::Value version = UploadedRecord(0)["ArchiveVersion"];
    EXPECT_EQ(version["Y"], 1);
    // Choosing the server copy replaces the version as well: the device's count for X is gone
    // instead of being merged in.
    EXPECT_FALSE(version.isMember("X"));
    EXPECT_EQ(version[runtime->GetSetting()->GetDeviceUniqueId()], 1);
    EXPECT_EQ(From(*parts->journal, "setInitialState"),
              (CallJournal{"setInitialState", "KQIntroManager::CancelIntroduction",
                           "KQViewManager::DispatchOnUserDataSynchronized",
                           "KQViewManager::EnterWorldMap 9 0 0"}));
    runtime->SetWorldMapLayer(nullptr);
}

TEST_F(KQGameRuntimeSyncTest, ALogoutForgetsTheHeldCopy) {
    StoreUserRecord(kUser, 5, 20, R"({"X": 3})");
    BindUser(kUser);
    LoadAndAnswer(true, ServerCopyReply(kUser, 9, 99, R"({"Y": 1})"));

    // The held copy belongs to the user who leaves, so it must not be offered to whoever logs in
    // next.
    runtime->ClearWhenLogoutUserSession();

    EXPECT_FALSE(runtime->HasServerUserData());
}

TEST_F(KQGameRuntimeSyncTest, AnUploadCountsTheSaveAndSendsTheRecordWithItsHash) {
    BindUser(kUser);
    LogCapture log;

    runtime->SaveUserData(false);

    ASSERT_EQ(network->requestsTo("api/user/save").size(), 1u);
    const Json::Value payload = network->requestsTo("api/user/save")[0].payload;
    EXPECT_EQ(payload["user_facebook_id"], kUser);
    EXPECT_EQ(payload["device_unique_id"], runtime->GetSetting()->GetDeviceUniqueId());
    // The record is written out again after the upload and must give the same text as the payload.
    // This holds only if the save was counted before the text was made, so that the hash covers
    // the new version too.
    JsonStreaming record(runtime->GetUserData().get());
    EXPECT_EQ(payload["data"], record.toJSONStream());
    EXPECT_EQ(payload["hash"], record.getMD5Digest());
    EXPECT_EQ(UploadedRecord(0)["ArchiveVersion"][runtime->GetSetting()->GetDeviceUniqueId()], 1);

    // The answer without a conflict ends the sync: the success animation plays and no server copy
    // is held.
    network->requestsTo("api/user/save")[0].completion(true, JsonOf(R"({"is_conflict": false})"));
    EXPECT_TRUE(log.contains("Save userdata to server : succeed"));
    EXPECT_EQ(indicator.calls.back(), "playSyncSuccessAnimation");
    EXPECT_FALSE(runtime->HasServerUserData());
}

TEST_F(KQGameRuntimeSyncTest, AFailedAutomaticUploadTellsTheMachineItFailed) {
    BindUser(kUser);
    LogCapture log;

    runtime->SaveUserData(true);
    network->requestsTo("api/user/save")[0].completion(false, Json::Value());

    EXPECT_TRUE(log.contains("Save userdata to server : failed"));
    // An automatic upload does not make the indicator visible, but the failure animation is still
    // played and the machine is told.
    EXPECT_EQ(indicator.calls, (CallJournal{"playSyncAnimation", "playSyncFailureAnimation"}));
    EXPECT_EQ(SyncOrigin(), KQSyncUserDataManager::SyncUserDataFail);
}

TEST_F(KQGameRuntimeSyncTest, AConflictingUploadHoldsTheServerCopyAndAsksAtOnce) {
    BindUser(kUser);
    runtime->SaveUserData(false);
    Json::Value reply = ServerCopyReply(kUser, 9, 99, R"({"Y": 1})");
    // The reply to a conflicting upload has the form of a load answer with the conflict flag
    // added. The test sets no game scene, yet the choice opens at once.
    reply["is_conflict"] = true;

    network->requestsTo("api/user/save")[0].completion(true, reply);

    EXPECT_TRUE(runtime->HasServerUserData());
    EXPECT_EQ(*parts->journal, CallJournal{"KQViewManager::ShowArchiveSelectLayer"});
}

TEST_F(KQGameRuntimeSyncTest, AMalformedOrForeignConflictIsIgnored) {
    struct Case {
        const char* name;
        Json::Value reply;
        const char* logLine;
    };
    Json::Value foreign = ServerCopyReply("fb999", 9, 99, R"({"Y": 1})");
    foreign["is_conflict"] = true;
    // Built from the foreign reply, so the conflict flag is set and the answer gets as far as the
    // check of user_data.
    Json::Value notText = foreign;
    notText["user_data"] = 5;
    const Case cases[] = {
        {"no conflict flag", JsonOf(R"({"user_data": "{}"})"),
         R"(response["is_conflict"] is not the bool type.)"},
        {"a copy that is not text", notText, R"(response["user_data"] is not the string type.)"},
        {"another user's copy", foreign, "the server copy belongs to another user"},
    };
    BindUser(kUser);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The upload is looked up as the first request, so the one from the previous case has to
        // go.
        network->otherRequests.clear();
        LogCapture log;
        runtime->SaveUserData(false);

        network->requestsTo("api/user/save")[0].completion(true, test.reply);

        EXPECT_TRUE(log.contains(test.logLine));
        EXPECT_FALSE(runtime->HasServerUserData());
        EXPECT_EQ(*parts->journal, CallJournal{});
    }
}

TEST_F(KQGameRuntimeSyncTest, TheSocialLoginRewardWaitsForTheNextMapEntry) {
    struct Case {
        const char* userId;
        const char* reward;
    };
    for (const Case& test : {Case{"fb100", "KQViewManager::ExecuteAndShowReward 16"},
                             Case{"gp100", "KQViewManager::ExecuteAndShowReward 1016"}}) {
        SCOPED_TRACE(test.userId);
        BindUser(test.userId);
        // Logging in alone leaves nothing to do at the map; the delayed action is set up by the
        // choice that follows.
        EXPECT_FALSE(runtime->DoDelayActionOfSelectArchiveResult());

        runtime->SelectArchiveResult(KQGameRuntime::ARCHIVE_DEVICE);
        parts->journal->clear();

        // The action runs once: the first call returns true and uses it up, and the second returns
        // false without adding to the journal.
        EXPECT_TRUE(runtime->DoDelayActionOfSelectArchiveResult());
        EXPECT_FALSE(runtime->DoDelayActionOfSelectArchiveResult());
        EXPECT_EQ(*parts->journal,
                  (CallJournal{"KQViewManager::AddDelayCallback",
                               "KQViewManager::ShowDialogsRelatedToSocialNetwork"}));
        ASSERT_EQ(parts->viewManager->delayCallbacks.size(), 1u);
        // The reward is given inside the callback, so the test runs it by hand, as the view
        // manager is a fake. Which reward it is depends on the user id: the one starting with fb
        // gets 16, the one starting with gp gets 1016.
        parts->viewManager->delayCallbacks[0]();
        EXPECT_EQ(parts->journal->back(), test.reward);
        // The next round expects exactly one callback again.
        parts->viewManager->delayCallbacks.clear();
    }
}

TEST_F(KQGameRuntimeSyncTest, ADueMapTutorialHoldsTheSocialPopUpsBack) {
    BindUser(kUser);
    runtime->SelectArchiveResult(KQGameRuntime::ARCHIVE_DEVICE);
    // With the map tutorial due, the reward callback is still added, but the call that shows the
    // social dialogs must be missing from the journal.
    parts->introManager->enterWorldMapDue = true;
    parts->journal->clear();

    EXPECT_TRUE(runtime->DoDelayActionOfSelectArchiveResult());

    EXPECT_EQ(*parts->journal, CallJournal{"KQViewManager::AddDelayCallback"});
}

TEST_F(KQGameRuntimeSyncTest, OnlyTheLoggedInOwnerOfTheRecordUploadsIt) {
    BindUser(kUser);
    // Binding the record does not log the user in socially, so this call has no owner to send for.
    runtime->SendUserRecordToServer(false);
    EXPECT_TRUE(network->requestsTo("api/user/save").empty());

    // Now somebody is logged in, but the record belongs to fb100. The ids have to match before the
    // record leaves the device, and the log names the record's id.
    LogInSocial("fb555");
    LogCapture log;
    runtime->SendUserRecordToServer(false);
    EXPECT_TRUE(network->requestsTo("api/user/save").empty());
    EXPECT_TRUE(
        log.contains("Send user record to server failed, invalid user or invalid user id: fb100"));

    // Once the ids match, the same record is sent, and the one request shows that the two refused
    // calls left none behind.
    LogInSocial(kUser);
    runtime->SendUserRecordToServer(true);
    EXPECT_EQ(network->requestsTo("api/user/save").size(), 1u);
}

TEST_F(KQGameRuntimeSyncTest, TheForegroundLoadsTheServerCopy) {
    BindUser(kUser);

    // Coming back to the foreground starts a load without a further call, so progress made on
    // another device can be found.
    runtime->WillEnterForeground();

    EXPECT_EQ(network->requestsTo("api/user/load").size(), 1u);
}

TEST_F(KQGameRuntimeSyncTest, TheAccountSyncPromptNamesTheCurrentLevel) {
    BindUser(kUser);
    runtime->GetUserData()->SetCurrentLevel(3, false);
    LogCapture log;

    // The prompt takes the level from the current record and shows it by its display name, so the
    // expected text is built with the same lookup for level 3.
    runtime->PopUpSyncUserDataDialog();

    EXPECT_TRUE(
        log.contains("HandleAccountSync: Sync account: A new progress of this account "
                     "is found on server. The game will update to level " +
                     runtime->GetLevelShowNameByLevelId(3) + "."));
}

}  // namespace
