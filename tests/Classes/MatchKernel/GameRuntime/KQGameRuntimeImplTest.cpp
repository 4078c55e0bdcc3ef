/*
 * Tests the runtime's life from start to end: what the start loads and sets up and in which order,
 * how it fails, what a logout clears and how a second start differs from the first. GetInstance
 * starts the runtime on first use from the parts set beforehand, so switches, records and launch
 * options have to be prepared before that call. The parts share one journal, which shows the order
 * of the steps across them. Further tests cover client error reports, uploads, the automatic play
 * test and the analytics posts.
 */
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Data/KQStringTable.h"
#include "Classes/MatchKernel/Runtime/Core/KQAutoTest.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Network/KQReportedClientErr.h"
#include "Classes/Network/KQServerLog.h"
#include "Classes/Social/Networks/KQSocialNetworkPeers.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/ads/QorAdController.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorBIAnalytics.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Data/JsonOf.h"
#include "support/Engine/MainThreadFrames.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Network/LoopbackServer.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/Runtime/FakeWorldMapLayer.h"
#include "support/Runtime/GameRuntimeFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeRuntimeParts;
using testing_support::JsonOf;
using testing_support::LogCapture;

constexpr const char* kServerUrl = "http://127.0.0.1:8080/";

// The automatic steps the weekend-event map was asked for.
long EventMapSteps(const CallJournal& journal) {
    // Counts entries equal to the whole text, so a test can tell one step from none or several.
    return std::count(journal.begin(), journal.end(), "KQViewManager::AutoTestEventMap");
}

// A scene whose top dialog, while one is shown, counts its automatic steps.
class AutoTestScene : public IGameScene {
public:
    bool isGameScene() override { return false; }
    void updateWaitingLayer(float) override {}
    KQCCBDialog* tryPopup(const char*) override { return nullptr; }
    void pushDialogInParentOf(const char*, KQWorldMapLayerBase*) override {}
    KQCCBDialog* getTopDialog() const override { return nullptr; }
    // The answer tells the runtime whether a dialog took the step. With none shown it is false and
    // nothing is counted, which leaves the step to the map.
    bool autoTestTopDialog() override {
        dialogSteps += dialogShown ? 1 : 0;
        return dialogShown;
    }

    bool dialogShown = false;
    int dialogSteps = 0;
};

class KQGameRuntimeImplTest : public testing_support::GameRuntimeFixture {
protected:
    // The lines naming the tables start-up loaded, in order.
    static std::vector<std::string> LoadedTables(const LogCapture& log) {
        const std::string prefix = "KQGameRuntime::Init, load ";
        std::vector<std::string> tables;
        for (const std::string& text : log.texts()) {
            // Picks the lines by their start and keeps what follows, so "KQGameRuntime::Init, load
            // tables/item.json" gives "tables/item.json". Other log lines are skipped.
            if (text.starts_with(prefix)) {
                tables.push_back(text.substr(prefix.size()));
            }
        }
        return tables;
    }
};

TEST_F(KQGameRuntimeImplTest, StartsOnceWithEveryTableAndStepInItsOrder) {
    // Has to exist before GetInstance, as the load lines are written during the start.
    LogCapture log;
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();

    EXPECT_EQ(
        LoadedTables(log),
        (std::vector<std::string>{
            "tables/script.json", "tables/game_cfg.json", "tables/level_table.json",
            "tables/crystal_store.json", "tables/fruit_store.json", "tables/offerwall_table.json",
            "tables/event_store.json", "tables/merchandise.json", "tables/reward.json",
            "tables/introduction.json", "tables/item.json", "tables/balloon_item.json",
            "tables/string.json", "tables/sceneid_to_pictures.json",
            "tables/sceneid_to_worldmap.json", "tables/starter_pack.json"}));
    const std::string week = std::string("KQWeekEventLogic::Init ") + kServerUrl;
    const std::string balloon = std::string("KQBalloonEventLogic::Init ") + kServerUrl;
    // One list across separate parts, compared in full: the records and managers first, then the
    // event logics with the server's address, then the ad networks.
    EXPECT_EQ(
        *parts->journal,
        (CallJournal{"KQPurchaseRecord::Init 7", "CreateSocialManager 1 4",
                     "KQMailManager::Initialize 3", "KQSocialUserData::Init 2",
                     "KQServerLog::Init 10", "KQReportedClientErr::Init 15", week, balloon,
                     "initAdmob ca-app-pub-0000000000000001/0000000001",
                     "initChartboost 000000000000000000000001", "initAppLovin", "PrepareAD"}));
    // The configuration is compared as text, so its key order, spacing and final line break count
    // as well.
    EXPECT_EQ(platform->unitConfigs,
              (std::vector<std::string>{
                  "{\n   \"delayToNextCache\" : 5,\n   \"tryCacheTimes\" : 2\n}\n"}));
    // The steps without a fake, by what they left behind.
    EXPECT_EQ(engine::FileUtils::shared().archive(), "assets/gameres.001");
    EXPECT_TRUE(QorBIAnalytics::GetNetWork());
    EXPECT_TRUE(QorSDKUtil::getInstance()->GetAdController()->IsInterstitialEnabled());
    EXPECT_TRUE(QorSDKUtil::getInstance()->GetAdController()->IsCrossPromoteEnabled());
    // Starting sends a single login request by itself, yet no user is bound until
    // InitWhenUserLogin is called.
    ASSERT_EQ(network->loginRequests.size(), 1u);
    EXPECT_NE(KQServerLog::GetInstance(), nullptr);
    ASSERT_NE(KQPebbleLuaHelper::GetInstance(), nullptr);
    // A base price of 9 comes back as 9, so the price helper is up and its adapter leaves this
    // price as it is.
    EXPECT_EQ(KQPebbleLuaHelper::GetInstance()->GetPrice(KQPebbleLuaHelper::PRICE_ADAPTER_MOVE, 9),
              9);
    EXPECT_EQ(runtime->GetGameVersionString(), "Production: 267");
    EXPECT_EQ(runtime->GetServerUrl(), kServerUrl);
    EXPECT_EQ(runtime->GetUrlPrefix(), "https://example.org/glimmerwood/");
    EXPECT_EQ(runtime->GetCommunityUrlStartingWithFb(), "fb://page/000000000000001");
    EXPECT_EQ(runtime->GetConfigText("SUPPORT_EMAIL"), "support@example.org");
    ASSERT_NE(runtime->GetMerchandiseTable()->GetMerchandiseEntryByName("five_moves"), nullptr);
    EXPECT_EQ(runtime->GetMerchandiseTable()->GetMerchandiseEntryByName("five_moves")->GetPrice(),
              9);
    EXPECT_FALSE(runtime->GetWorldLevelTable()->GetEntries().empty());
    EXPECT_FALSE(runtime->IsUserInited());

    // A second access answers the same object and starts nothing again.
    const std::size_t steps = parts->journal->size();
    EXPECT_EQ(KQGameRuntimeImpl::GetInstance(), runtime);
    EXPECT_EQ(parts->journal->size(), steps);
    // The base class's accessor has to lead to the same object, since other code reaches the
    // runtime through it.
    EXPECT_EQ(KQGameRuntime::GetInstance(), runtime);
}

TEST_F(KQGameRuntimeImplTest, TheNetworkManagersUseTheRuntimesServicesWhileItLives) {
    {
        // Held in an inner scope, so the test's own pointer is gone when ResetForTests drops the
        // runtime; otherwise it would still be alive at the last check.
        const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
        const KQSocialNetworkPeers& peers = KQSocialNetworkPeers::Shared();
        EXPECT_EQ(peers.UserData(), runtime->GetUserData());
        parts->journal->clear();
        // The call travels through the function the runtime installed in the peers and ends in its
        // ad logic, which the journal shows.
        peers.ResetAdTimer();
        EXPECT_EQ(*parts->journal, CallJournal{"KQAdLogic::ResetAdShowTimeCount"});
    }
    // The runtime gone, nothing refers to it any more.
    KQGameRuntimeImpl::ResetForTests();
    EXPECT_FALSE(static_cast<bool>(KQSocialNetworkPeers::Shared().userData));
}

TEST_F(KQGameRuntimeImplTest, ClientErrorsGoOutWithThePlayerOnlyWhileTheServerAsks) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
    // The fake parts own this object and the runtime uses the same one, so an error reported here
    // takes the runtime's own path.
    KQReportedClientErr& errors = *parts->reportedClientErr;

    // Reported before a user is bound, so its record carries an empty userid and keeps it after
    // the login.
    errors.reportErr("crash", "one");
    runtime->InitWhenUserLogin("fb-1");
    errors.reportErr("crash", "two");

    const auto sent = network->requestsTo("log/clienterr");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].payload["records"][0]["errMsg"], "one");
    EXPECT_EQ(sent[0].payload["records"][0]["userid"], "");
    const Json::Value& records = sent[1].payload["records"];
    // The second upload holds the records stored so far: "one" is still there, and "two" follows
    // at index 1 with the new user's id.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["errMsg"], "two");
    EXPECT_EQ(records[1]["userid"], "fb-1");

    // The server turned reporting off: stored, then dropped unsent.
    runtime->GetLoginLogic()->GetDynamicConfig().Parse(JsonOf(R"({"report_client_err": false})"));
    errors.reportErr("crash", "three");
    // Still two requests, so "three" was not sent; the empty record list shows that it was not
    // kept for later either.
    EXPECT_EQ(network->requestsTo("log/clienterr").size(), 2u);
    EXPECT_TRUE(errors.GetRecords().empty());
}

TEST_F(KQGameRuntimeImplTest, AnAnalyticsRecordThatIsNoJsonFailsAtOnceWithALine) {
    // Called for its effect: the start installs the analytics network that is used below.
    KQGameRuntimeImpl::GetInstance();
    LogCapture log;
    std::vector<std::pair<bool, std::string>> answers;
    QorBIAnalytics::GetNetWork()(
        "http://127.0.0.1:1/ga", "{not json",
        [&answers](bool ok, const std::string& reply) { answers.emplace_back(ok, reply); });
    // No frame runs between the post and this check, so the refusal has to answer within the call
    // itself.
    EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
    EXPECT_TRUE(log.contains(
        "KQGameRuntime, analytics record for http://127.0.0.1:1/ga refused: not JSON", 2));
}

TEST_F(KQGameRuntimeImplTest, AReturningPlayerIsKnownByTheDatabaseBeforeTheStart) {
    // The first start finds no database and creates one, so the same call both answers false and
    // sets the stage for the restart below.
    EXPECT_FALSE(KQGameRuntimeImpl::GetInstance()->IsExistingUser());
    // The database now exists, yet this process started without it.
    EXPECT_TRUE(KQDBHandler::IsDBExist());
    // The answer was fixed when the runtime started; a database that appears later does not change
    // it.
    EXPECT_FALSE(KQGameRuntimeImpl::GetInstance()->IsExistingUser());

    KQGameRuntimeImpl::ResetForTests();
    // Fresh parts for the second start. The database file stays on disk, and that is what makes
    // the player a returning one.
    KQGameRuntimeImpl::SetParts(std::make_shared<FakeRuntimeParts>());
    EXPECT_TRUE(KQGameRuntimeImpl::GetInstance()->IsExistingUser());
}

TEST_F(KQGameRuntimeImplTest, AFailedLogicSkipsTheLaterOnesButSetsUpTheAdNetworks) {
    // Makes the event logics answer false from Init. The week event comes first, so the balloon
    // event is not initialised after it.
    parts->eventLogicsInitAnswer = false;
    // Create returns a runtime that has not been started, so the result of Init can be checked
    // here. Through GetInstance the same failure is fatal, as the next test shows.
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::Create(parts);

    EXPECT_FALSE(runtime->Init());

    const std::string week = std::string("KQWeekEventLogic::Init ") + kServerUrl;
    // The last five entries are enough: the week event's Init is followed directly by the ad
    // networks, with no balloon entry in between.
    const CallJournal tail(parts->journal->end() - 5, parts->journal->end());
    EXPECT_EQ(tail, (CallJournal{week, "initAdmob ca-app-pub-0000000000000001/0000000001",
                                 "initChartboost 000000000000000000000001", "initAppLovin",
                                 "PrepareAD"}));
    // The start's login request comes after the failed step and is therefore not sent.
    EXPECT_TRUE(network->loginRequests.empty());
}

TEST_F(KQGameRuntimeImplTest, StartUpFailuresAreFatalWithTheirTexts) {
    parts->eventLogicsInitAnswer = false;
    EXPECT_FATAL(KQGameRuntimeImpl::GetInstance(), "Could not initialize KQGameRuntime...");

    // Each switch is set back before the next one is thrown, so every fatal text belongs to a
    // single cause. A failed start leaves no usable runtime behind, so GetInstance tries again.
    parts->eventLogicsInitAnswer = true;
    parts->refuseSocialManager = true;
    EXPECT_FATAL(KQGameRuntimeImpl::GetInstance(), "failed to create the social manager.");

    parts->refuseSocialManager = false;
    platform->withDeviceId = false;
    EXPECT_FATAL(KQGameRuntimeImpl::GetInstance(), "cannot initialize the QorSDKUtil");
}

TEST_F(KQGameRuntimeImplTest, CrystalChangesOfOneFrameQueueOneUploadOfEachKind) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
    runtime->InitWhenUserLogin("fb1");
    // Binding the user is not enough for the uploads; the social side has to be logged in as the
    // same user.
    LogInSocial("fb1");
    QorEventManager* events = QorEventManager::GetInstance();
    // Two increases and one decrease are dispatched before the queue runs. The second increase
    // adds no upload of its own, so three events give two saves.
    events->DispatchEvent(KQUserDataCrystalIncreasedEvent(nullptr));
    events->DispatchEvent(KQUserDataCrystalIncreasedEvent(nullptr));
    events->DispatchEvent(KQUserDataCrystalDecreasedEvent(nullptr));

    // The uploads wait in the queue, and running it here plays the part of the next frame.
    QorSDKUtil::getInstance()->HandleMessages();

    EXPECT_EQ(network->requestsTo("api/user/save").size(), 2u);
}

TEST_F(KQGameRuntimeImplTest, TheAutomaticPlayTestOfTheLaunchOptionsIsSteppedEveryHalfSecond) {
    // The launch options are read while the runtime starts, so they have to be parsed before
    // GetInstance.
    GameOptions::GetInstance().Parse({"autotest=0"});
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
    ASSERT_NE(runtime->GetAutoTest(), nullptr);
    EXPECT_EQ(runtime->GetAutoTest()->GetMode(), KQAutoTest::kModeWorldMap);
    EXPECT_TRUE(runtime->GetAutoTest()->CanLoginGuest());
    testing_support::FakeWorldMapLayer map;
    AutoTestScene scene;
    runtime->SetWorldMapLayer(&map);
    runtime->SetCurrentScene(&scene);

    // 0.3 seconds are short of the half second, and the second 0.3 brings the sum to 0.6, which
    // releases one step.
    runtime->Update(0.3f);
    EXPECT_EQ(map.autoTestSteps, 0);
    runtime->Update(0.3f);
    EXPECT_EQ(map.autoTestSteps, 1);
    // A dialog above the map takes the step.
    scene.dialogShown = true;
    runtime->Update(0.5f);
    // The map's count stays at 1: a step goes either to the dialog or to the map, not to both.
    EXPECT_EQ(scene.dialogSteps, 1);
    EXPECT_EQ(map.autoTestSteps, 1);
    // The weekend-event map is not this mode's.
    scene.dialogShown = false;
    // Mode 0 plays the world map. With the event map in view a step falls due, but neither map
    // takes it.
    parts->viewManager->viewState = KQAutoTest::kViewStateEventMap;
    parts->journal->clear();
    runtime->Update(0.5f);
    EXPECT_EQ(map.autoTestSteps, 1);
    EXPECT_EQ(EventMapSteps(*parts->journal), 0);

    // The scene and the map are locals that are destroyed before the runtime pointer, so the
    // runtime must let go of both first.
    runtime->SetCurrentScene(nullptr);
    runtime->SetWorldMapLayer(nullptr);
}

TEST_F(KQGameRuntimeImplTest, TheEventModeStepsTheWeekendEventMap) {
    GameOptions::GetInstance().Parse({"autotest=1"});
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
    parts->viewManager->viewState = KQAutoTest::kViewStateEventMap;
    parts->journal->clear();
    // A single frame of exactly half a second is enough for one step; neither a scene nor a world
    // map has been set.
    runtime->Update(0.5f);
    EXPECT_EQ(EventMapSteps(*parts->journal), 1);
}

TEST_F(KQGameRuntimeImplTest, WithoutTheLaunchOptionNothingPlaysItself) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
    EXPECT_EQ(runtime->GetAutoTest()->GetMode(), KQAutoTest::kModeOff);
    testing_support::FakeWorldMapLayer map;
    AutoTestScene scene;
    // A dialog is shown and a map is set, so a step that did happen would be counted in one of the
    // two.
    scene.dialogShown = true;
    runtime->SetWorldMapLayer(&map);
    runtime->SetCurrentScene(&scene);
    // Ten frames of half a second would bring ten steps in a play-test mode.
    for (int frame = 0; frame < 10; ++frame) {
        runtime->Update(0.5f);
    }
    EXPECT_EQ(scene.dialogSteps, 0);
    EXPECT_EQ(map.autoTestSteps, 0);
    runtime->SetCurrentScene(nullptr);
    runtime->SetWorldMapLayer(nullptr);
}

TEST_F(KQGameRuntimeImplTest, ClearingTheSessionReachesEachSessionObjectOnceInOrder) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();
    // The entries of the start are removed, since the list below is compared in full and shows
    // repeats as well as gaps.
    parts->journal->clear();

    runtime->ClearWhenLogoutUserSession();

    EXPECT_EQ(
        *parts->journal,
        (CallJournal{"KQEventUserData::OnSessionCleared", "KQCrystalStoreLogic::OnSessionCleared",
                     "KQDailyEventLogic::OnSessionCleared", "KQIntroManager::OnSessionCleared",
                     "KQWeekEventLogic::OnSessionCleared", "KQBalloonEventLogic::OnSessionCleared",
                     "KQSocialGameData::OnSessionCleared", "KQMailManager::OnSessionCleared",
                     "KQSocialManager::OnSessionCleared"}));
    EXPECT_FALSE(runtime->IsUserInited());
}

// A damaged record of the device is logged and started from its defaults.
TEST_F(KQGameRuntimeImplTest, DamagedRecordsStartWithDefaults) {
    // The texts cover different kinds of damage: no JSON at all, JSON that breaks off, valid JSON
    // that is an array, a number or a string where an object belongs, and an object whose member
    // has the wrong type.
    struct Case {
        KQ_DBDATA_TYPE record;
        std::string text;
    };
    for (const Case& damaged :
         {Case{KQ_DBDATA_SETTING, "not json"}, Case{KQ_DBDATA_SETTING, "[1, 2]"},
          Case{KQ_DBDATA_LEVEL_ARCHIVE, "{\"level_id\": "}, Case{KQ_DBDATA_LEVEL_ARCHIVE, "7"},
          Case{KQ_DBDATA_LOGIN_CONFIG, "\"text\""},
          Case{KQ_DBDATA_TABLE_ADJUST, "{\"objects\": 1}"}, Case{KQ_DBDATA_USERDATA, "[true]"}}) {
        SCOPED_TRACE(std::to_string(damaged.record) + " " + damaged.text);
        // Written before GetInstance, which reads the device's records while it starts.
        StoreRecord(damaged.record, damaged.text);
        // Every round starts a new runtime, so it gets new parts with an empty journal and
        // untouched switches.
        KQGameRuntimeImpl::SetParts(std::make_shared<FakeRuntimeParts>());

        const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetInstance();

        EXPECT_FALSE(runtime->GetSetting()->IsLogined());
        EXPECT_EQ(runtime->GetGameVersionString(), "Production: 267");
        // The runtime goes before the file is removed, so the database is no longer in use.
        // Removing it keeps one round's damaged record out of the next.
        KQGameRuntimeImpl::ResetForTests();
        std::filesystem::remove(m_dir.file("writable/data.db"));
    }
}

}  // namespace

// The start and the exit happen in a child process. std::exit runs the destructors of static
// objects while the runtime is still held, so a crash there ends the child with a signal instead
// of code 0.
TEST_F(KQGameRuntimeImplTest, AProcessEndsCleanlyWithTheRuntimeStillInPlace) {
    // The runtime lives as long as the process: its holder must not outlive what it closes.
    EXPECT_EXIT(
        {
            KQGameRuntimeImpl::GetInstance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The analytics client's records go out as plain JSON through the game-server client, and the
// reply comes back to it as text.
TEST_F(KQGameRuntimeImplTest, AnalyticsRecordsArePostedAsPlainJson) {
    // Through the HTTP client proper, not the fixture's recording backend.
    KQGameNetwork::SetBackend(nullptr);
    // A server on the local machine, so the request really passes through the HTTP client and its
    // body can be read back.
    testing_support::LoopbackServer server;
    server.reply("/bi", testing_support::LoopbackServer::Status(200, R"({"ok": 1})"));
    KQGameRuntimeImpl::GetInstance();
    std::vector<std::pair<bool, std::string>> answers;
    const auto answer = [&answers](bool ok, const std::string& reply) {
        answers.emplace_back(ok, reply);
    };

    // The good record is posted first but answered second: its reply has to come over the network,
    // while the text that is no JSON is refused at once. That is why answers[0] is the failure.
    QorBIAnalytics::GetNetWork()(server.url() + "/bi", R"({"event": "start"})", answer);
    QorBIAnalytics::GetNetWork()(server.url() + "/bi", "not json", answer);

    // Frames have to run for the reply to be delivered. The assertion also guards the two index
    // accesses below.
    ASSERT_TRUE(testing_support::RunFramesUntil([&answers] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0], (std::pair<bool, std::string>{false, ""}));
    // The reply is parsed and written out again, so the server's {"ok": 1} arrives without its
    // space.
    EXPECT_EQ(answers[1], (std::pair<bool, std::string>{true, "{\"ok\":1}"}));
    // Two posts but one request: the refused record does not reach the server.
    ASSERT_EQ(server.requests().size(), 1u);
    // The body is written anew from the parsed record, which removes the space after the colon and
    // adds a line break at the end.
    EXPECT_EQ(server.requests()[0].body, "{\"event\":\"start\"}\n");
}

// A backend in place of the HTTP client takes the analytics records too.
TEST_F(KQGameRuntimeImplTest, AnalyticsRecordsGoToTheNetworkBackendInPlace) {
    KQGameRuntimeImpl::GetInstance();
    std::vector<bool> answers;
    QorBIAnalytics::GetNetWork()(
        "host/bi", R"({"event": "start"})",
        [&answers](bool ok, const std::string&) { answers.push_back(ok); });
    // Checked before the index is used. The backend receives the url unchanged as its path, and
    // the record as parsed JSON, not as text.
    ASSERT_EQ(network->urlRequests.size(), 1u);
    EXPECT_EQ(network->urlRequests[0].path, "host/bi");
    EXPECT_EQ(network->urlRequests[0].payload["event"].asString(), "start");
    // The test answers in the backend's place. The failure has to come through to the analytics
    // client's own callback, which until now has not been called.
    network->urlRequests[0].completion(false, Json::Value());
    EXPECT_EQ(answers, std::vector<bool>{false});
}
