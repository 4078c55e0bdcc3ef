/*
 * Runs the week event logic against a loopback HTTP server, a fake clock and in-memory stores,
 * from the first description request to logins, uploads, rank pages and prices. A test usually
 * sets canned replies with describe() or m_server.reply(), starts an action on the logic, and
 * pumps main thread frames until the state or a request count shows that the answer arrived. It
 * then checks the state, the requests the server recorded, the player's records and the files in a
 * temporary directory. The fixture's settings point the logic at the server and supply the archive
 * password, so they must be loaded before anything is asked.
 */
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Network/KQGameNetwork.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Data/SampleLevel.h"
#include "support/Data/ZipBuilder.h"
#include "support/Engine/MainThreadFrames.h"
#include "support/FakeClock.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Network/LoopbackServer.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/FakeServerLog.h"
#include "support/Runtime/MemoryStore.h"
#include "support/TempDir.h"

namespace {

using testing_support::FakeClock;
using testing_support::FakeGameNetwork;
using testing_support::FakeGameRuntimeScope;
using testing_support::FakeServerLogScope;
using testing_support::LevelRow;
using testing_support::LogCapture;
using testing_support::LoopbackServer;
using testing_support::MemoryStore;
using testing_support::RunFramesUntil;
using testing_support::TempDir;
using testing_support::ZipBuilder;

// The fake clock starts here, and event windows and waiting times are built as offsets from it, so
// the expected numbers don't depend on the real time.
constexpr int64_t kNow = 1700000000;
// Archive() enciphers with this password by default and SetUp() puts the same one in the deploy
// configuration; the two must agree or no archive would load.
constexpr const char* kPassword = "test-event-archive";

// A bad text is reported with EXPECT rather than ASSERT, because ASSERT can't be used in a
// function that returns a value. The caller then goes on with whatever was parsed.
Json::Value JsonOf(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(ParseJsonText(text, value, false)) << text;
    return value;
}

std::string Compact(const Json::Value& value) {
    return CompactJsonText(value);
}

// The table text of the rows 10001 (a level file) and 10002 (the end of the map).
std::string TableText() {
    Json::Value root;
    Json::Value first = LevelRow(10001, KQLEVEL_TYPE_NORMAL);
    // The extra score counts toward a player's total: with a high score of 40 on this level, the
    // login test expects 40 + 5 = 45.
    first["extra_score"] = 5;
    root["objects"].append(first);
    root["objects"].append(LevelRow(10002, KQLEVEL_TYPE_END_OF_MAP));
    return Compact(root);
}

// Builds a complete event archive by default. Tests for bad input replace only the table or only
// the password, so the rest of the archive stays valid and can't be the cause of the failure.
std::string Archive(const std::string& table = TableText(),
                    const std::string& password = kPassword) {
    return ZipBuilder()
        .add("week_level.json", table)
        .add("levels/10001.json", testing_support::MinimalLevelJson(0))
        .password(password)
        .bytes();
}

LoopbackServer::Reply Bytes(std::string body) {
    LoopbackServer::Reply reply;
    reply.body = std::move(body);
    reply.contentType = "application/octet-stream";
    return reply;
}

// Opens in binary mode so that archive bytes compare exactly. A file that can't be opened gives an
// empty string, which no comparison with m_archive would accept.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class KQWeekEventLogicImplTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server's own settings are the base, and the password is added to them. That is how
        // requests reach m_server although Init is given another address.
        Json::Value settings = m_server.settings();
        settings[KQDeployConfig::EVENT_DATA_PASSWORD] = kPassword;
        KQDeployConfig::GetInstance().LoadJson(settings);
        ASSERT_TRUE(engine::FileUtils::shared().setWritablePath(m_writable.path().string()));
        setting->Init(&settingStore);
        userData->SetCurrentLevel(20, false);
        scope.runtime->userData = userData;
        scope.runtime->setting = setting;
        ASSERT_TRUE(player->Init(&playerStore, userData));
        player->SetSocialUserId("me");
        // Init has already run as a member initialiser by now, so the list holds only the states
        // entered after SetUp().
        logic.GetStateChangedSignal().connect([this](int32_t state) { states.push_back(state); });
    }
    // The configuration is a singleton, so without the reset one test's server address and
    // password would carry over into the next.
    void TearDown() override { KQDeployConfig::GetInstance().Reset(); }

    std::string dataUrl() const { return m_server.url() + "/data/week.zip"; }
    std::string archivePath() const { return (m_writable.path() / "week_event.zip").string(); }

    // The description of the event with the id, running from before now to after it.
    void describe(int32_t id, const std::string& archive, const std::string& hash = "") {
        Json::Value desc;
        desc["id"] = id;
        desc["startTime"] = static_cast<Json::Int64>(kNow - 1000);
        desc["endTime"] = static_cast<Json::Int64>(kNow + 100000);
        desc["dataUrl"] = dataUrl();
        desc["eventVersion"] = 5;
        m_server.reply("/week/desc", LoopbackServer::Envelope(desc));
        m_server.reply("/data/week.zip", Bytes(archive));
        m_server.reply("/data/week.zip.hash",
                       Bytes(hash.empty() ? QorCrypto::CalcMD5(archive) : hash));
    }
    // Asks for the event and waits until the logic settles in a state other than 1 and 3.
    int32_t checkNewEvent() {
        logic.CheckNewEvent();
        EXPECT_TRUE(RunFramesUntil([&] {
            return logic.GetState() != KQWeekEventLogicImpl::kStateAskingDesc &&
                   logic.GetState() != KQWeekEventLogicImpl::kStateCheckingData;
        }));
        return logic.GetState();
    }
    void load() {
        // Id 1 is the event id that later shows up as the player's week event id and as weekId in
        // an upload.
        describe(1, m_archive);
        ASSERT_EQ(checkNewEvent(), KQWeekEventLogicImpl::kStateReady);
    }
    // The event is loaded when it was not, and the player logged in with the getscore reply.
    void logIn(const std::string& getscore, const std::string& friends = "[]") {
        // States are ordered by progress, so a value below ready means that no event is loaded
        // yet. A second login in the same test skips the download.
        if (logic.GetState() < KQWeekEventLogicImpl::kStateReady) {
            load();
        }
        m_server.reply("/week/getscore", LoopbackServer::Envelope(JsonOf(getscore)));
        m_server.reply("/week/friends", LoopbackServer::Envelope(JsonOf(friends)));
        logic.Login(player);
        // Uploading is waited out too, because a login that finds an unsent result goes straight
        // on to upload it. A failed ASSERT leaves only this helper, and the calling test
        // continues.
        ASSERT_TRUE(RunFramesUntil([&] {
            return logic.GetState() != KQWeekEventLogicImpl::kStateLoggingIn &&
                   logic.GetState() != KQWeekEventLogicImpl::kStateUploading;
        }));
    }
    // Returns copies of the matching requests in the order recorded, so at(0) is the first one
    // sent and back() the latest.
    std::vector<LoopbackServer::Request> requestsTo(const std::string& path) const {
        std::vector<LoopbackServer::Request> found;
        for (const auto& request : m_server.requests()) {
            if (request.path == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    // Built once: every build enciphers afresh, so two builds differ.
    const std::string m_archive = Archive();
    FakeClock clock{kNow};
    LoopbackServer m_server;
    TempDir m_writable;
    FakeGameRuntimeScope scope;
    MemoryStore settingStore{"{}"};
    std::shared_ptr<KQSetting> setting = KQSetting::Create();
    std::shared_ptr<KQUserData> userData = KQUserData::Create();
    MemoryStore playerStore;
    std::shared_ptr<KQEventUserData> player = KQEventUserData::Create();
    std::vector<std::string> removedTasks;
    Json::Value cachedInfos;
    std::vector<int32_t> states;
    // The lambdas hold this and read player when they are called, not when they are made. Tests
    // that build a second logic object call this again and share the same player and recorders.
    KQWeekEventLogicImpl::Services services() {
        // The values are matched to the struct by position, so their order has to follow its
        // declaration.
        return {
            [] { return true; },
            [] { return 1; },
            [] { return std::string("me"); },
            [] { return std::vector<std::string>{"f1"}; },
            [this](const Json::Value& infos) { cachedInfos = infos; },
            [this](const std::string& name) { removedTasks.push_back(name); },
            [this] { return player; },
        };
    }
    // Members are built in declaration order and destroyed in reverse. Standing after the clock,
    // stores, player and recorders, the logic finds them ready and is gone before they are.
    KQWeekEventLogicImpl logic{services()};
    bool initialised = logic.Init("http://127.0.0.1:1", setting);
};

TEST_F(KQWeekEventLogicImplTest, ANewEventIsDownloadedCheckedAndLoaded) {
    describe(7, m_archive);
    EXPECT_EQ(checkNewEvent(), KQWeekEventLogicImpl::kStateReady);
    // State 1 asks for the description, 3 checks the data and 5 is ready. Comparing the whole list
    // also catches a state signalled twice or out of order.
    EXPECT_EQ(states, (std::vector<int32_t>{1, 3, 5}));
    // The request still carries version 3, since the description that brings version 5 hasn't
    // arrived yet; afterwards the network reports 5.
    EXPECT_EQ(requestsTo("/week/desc").at(0).payload(),
              JsonOf(R"({"eventVersion": 3, "userId": "me"})"));
    EXPECT_EQ(ReadFile(archivePath()), m_archive);
    // The download is written under this temporary name first. It must be gone once the archive is
    // in place.
    EXPECT_FALSE(std::filesystem::exists(archivePath() + ".down"));
    EXPECT_EQ(setting->GetWeekEventId(), 7);
    EXPECT_EQ(logic.GetNetwork().GetEventVersion(), 5);
    ASSERT_NE(logic.GetLevelTable(), nullptr);
    EXPECT_EQ(logic.GetLevelTable()->GetEntries().size(), 2u);
    // Loading the first row's level proves that level files are found inside the archive, not just
    // that the table was parsed.
    EXPECT_NE(logic.GetLevelTable()->GetEntries()[0].LoadLevelData(), nullptr);
    EXPECT_EQ(scope.runtime->scheduleCount, 1);
    // The start comes 5 to 34 seconds later, the end as much earlier.
    EXPECT_GE(logic.GetDesc().m_iStartTime, kNow - 1000 + 5);
    EXPECT_LE(logic.GetDesc().m_iStartTime, kNow - 1000 + 34);
    EXPECT_GE(logic.GetDesc().m_iEndTime, kNow + 100000 - 34);
    EXPECT_LE(logic.GetDesc().m_iEndTime, kNow + 100000 - 5);
    EXPECT_TRUE(logic.IsEventOpen());
    EXPECT_TRUE(logic.IsEventVisible());
    EXPECT_FALSE(logic.IsEventVersionTooLow());
}

TEST_F(KQWeekEventLogicImplTest, TheCachedArchiveIsUsedWhenItsMd5IsTheRemoteHash) {
    std::ofstream(archivePath(), std::ios::binary) << m_archive;
    // The cached file is used only if the stored event id agrees with the description as well as
    // the hash. With another id the same file is downloaded again, as the test of a new event
    // shows.
    setting->SetWeekEventId(7);
    KQWeekEventLogicImpl cached{services()};
    cached.Init("http://127.0.0.1:1", setting);
    describe(7, m_archive);
    cached.CheckNewEvent();
    ASSERT_TRUE(RunFramesUntil([&] { return cached.GetState() == 5; }));
    // Only the short hash file is fetched; the archive itself never leaves the server.
    EXPECT_TRUE(requestsTo("/data/week.zip").empty());
    EXPECT_EQ(requestsTo("/data/week.zip.hash").size(), 1u);
}

// The cached archive is compared with the hash text exactly; the download by its digest.
TEST_F(KQWeekEventLogicImplTest, AnUpperCaseHashForcesADownloadThatItStillVouchesFor) {
    std::ofstream(archivePath(), std::ios::binary) << m_archive;
    setting->SetWeekEventId(7);
    KQWeekEventLogicImpl cached{services()};
    cached.Init("http://127.0.0.1:1", setting);
    std::string upper = QorCrypto::CalcMD5(m_archive);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Upper case and a line break make the text differ from the computed MD5 while standing for
    // the same digest. So the exact comparison with the cached file fails and one download
    // follows, which the digest comparison accepts.
    describe(7, m_archive, upper + "\n");
    cached.CheckNewEvent();
    // State 2 ends the wait as well, so a rejected download fails at the next line instead of
    // running into the timeout.
    ASSERT_TRUE(RunFramesUntil([&] { return cached.GetState() == 5 || cached.GetState() == 2; }));
    EXPECT_EQ(cached.GetState(), KQWeekEventLogicImpl::kStateReady);
    EXPECT_EQ(requestsTo("/data/week.zip").size(), 1u);
}

// The old archive stays until a download proves itself.
TEST_F(KQWeekEventLogicImplTest, ADownloadThatDoesNotMatchItsHashKeepsTheCachedArchive) {
    std::ofstream(archivePath(), std::ios::binary) << m_archive;
    // Archive() builds a new archive whose bytes differ from m_archive, so the served hash fits
    // neither the cached file nor the damaged body.
    describe(8, "damaged in transit", QorCrypto::CalcMD5(Archive()));
    LogCapture capture;
    EXPECT_EQ(checkNewEvent(), KQWeekEventLogicImpl::kStateDescFailed);
    EXPECT_EQ(ReadFile(archivePath()), m_archive);
    EXPECT_FALSE(std::filesystem::exists(archivePath() + ".down"));
    // The id is stored only after a successful download. Were it stored here, the old archive
    // would be taken for event 8.
    EXPECT_EQ(setting->GetWeekEventId(), 0);
    EXPECT_TRUE(capture.contains("does not match its hash", 2));
}

TEST_F(KQWeekEventLogicImplTest, ANewEventClearsTheEventProgressAndDownloadsOverACachedFile) {
    std::ofstream(archivePath(), std::ios::binary) << m_archive;
    // Gives the player leftovers of event 3: records, an unsent result and the event id. They must
    // not be counted toward event 9.
    player->SetLevelRecords(JsonOf(R"({"records": {"10001": {}}})"));
    player->SetDirtyLevel(10001, 1);
    player->SetWeekEventId(3);
    describe(9, m_archive);
    EXPECT_EQ(checkNewEvent(), KQWeekEventLogicImpl::kStateReady);
    EXPECT_EQ(player->GetDirtyLevelID(), 0);
    EXPECT_EQ(player->GetWeekEventId(), 0);
    // The cached bytes already match the hash, yet they are fetched again because the stored id is
    // not 9.
    EXPECT_EQ(requestsTo("/data/week.zip").size(), 1u);
}

TEST_F(KQWeekEventLogicImplTest, AFailedOrBadDescriptionClosesTheEvent) {
    // Covers a failed request and two well-formed replies whose content is an array or a string
    // instead of an object.
    for (LoopbackServer::Reply reply :
         {LoopbackServer::Status(500), LoopbackServer::Envelope(JsonOf("[1]")),
          LoopbackServer::Envelope(JsonOf("\"text\""))}) {
        // Each turn has its own server and loads its settings, so the same logic object asks again
        // after the previous failure. No archive password is needed, as no download is reached.
        LoopbackServer server;
        Json::Value settings = server.settings();
        KQDeployConfig::GetInstance().LoadJson(settings);
        server.reply("/week/desc", reply);
        // A fresh capture for each turn means the line must be logged again every time; an earlier
        // turn's line can't satisfy the check.
        LogCapture capture;
        EXPECT_EQ(checkNewEvent(), KQWeekEventLogicImpl::kStateDescFailed);
        EXPECT_TRUE(capture.contains("Week event: GetDescFromServer failed!", 2));
        EXPECT_FALSE(logic.IsEventOpen());
    }
}

// Archives are outside input: each bad one leaves the event closed, with a log line.
TEST_F(KQWeekEventLogicImplTest, AnUnusableArchiveLeavesTheEventClosed) {
    // Each variant changes a single field of a valid table, so the logged line can be tied to that
    // field. For instance, id 9000 breaks the rule that event levels lie above 10000.
    Json::Value lowId = JsonOf(TableText());
    lowId["objects"][0]["ID"] = 9000;
    Json::Value fewItems = JsonOf(TableText());
    fewItems["objects"][0]["AvaiableItems"] = "0,0,0";
    Json::Value noFile = JsonOf(TableText());
    noFile["objects"][0]["LevelFile"] = "levels/missing.json";
    Json::Value badType = JsonOf(TableText());
    badType["objects"][0]["LevelType"] = "normal";
    struct Case {
        const char* name;
        std::string archive;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"not a zip", "plain bytes", "cannot open zip file"},
        {"wrong password", Archive(TableText(), "other"), "Failed to load level event table"},
        {"no table", ZipBuilder().add("x.json", "{}").password(kPassword).bytes(),
         "Failed to load level event table"},
        {"table not JSON", Archive("{objects"), "Failed to parse JSON file"},
        {"no rows", Archive(R"({"rows": []})"), "is not a level table"},
        {"a row that is no object", Archive(R"({"objects": [3]})"), "Invalid level entry"},
        {"a world id", Archive(Compact(lowId)), "is not above 10000"},
        {"three items", Archive(Compact(fewItems)), "AvaiableItems gives 3"},
        {"a type that is no number", Archive(Compact(badType)), "LevelType is not an integer"},
        {"a level file missing", Archive(Compact(noFile)), "Can not load level data"},
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids rise from 11, so each case is a new event and its archive is really downloaded
        // rather than taken from the previous case.
        describe(++id, c.archive);
        LogCapture capture;
        EXPECT_EQ(checkNewEvent(), KQWeekEventLogicImpl::kStateDataUnusable);
        EXPECT_TRUE(capture.contains(c.line));
        // A partly read table must not stay behind: after a failure there is no table at all.
        EXPECT_EQ(logic.GetLevelTable(), nullptr);
        EXPECT_FALSE(logic.IsEventOpen());
        // Whatever goes wrong with an archive, the password must not show up in a log line,
        // including the case where it doesn't fit.
        for (const std::string& text : capture.texts()) {
            EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
        }
    }
}

TEST_F(KQWeekEventLogicImplTest, ALoggedInPlayerHasHisGroupFriendsAndTotal) {
    int updates = 0;
    logic.GetRecordsUpdatedSignal().connect([&] { ++updates; });
    scope.runtime->levelLogic->BindWeekTable(nullptr);
    logIn(R"({"group": 4, "selfRank": 2, "curLevelId": 10002,
              "records": {"10001": {"iHighScore": 40, "iStar": 2}}})",
          R"([{"userId": "f1", "score": 99}, {"userId": "me", "score": 1}])");
    EXPECT_EQ(logic.GetState(), KQWeekEventLogicImpl::kStateLoggedIn);
    EXPECT_TRUE(logic.IsLogin());
    // The score and the friends come in two replies, but listeners are told once, when the login
    // is complete.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(logic.GetGroup(), 4);
    EXPECT_EQ(setting->GetWeekEventGroup(), 4);
    EXPECT_EQ(logic.GetSelfRank(), 2);
    EXPECT_EQ(requestsTo("/week/getscore").at(0).payload(),
              JsonOf(R"({"eventVersion": 5, "platform": "android", "userId": "me",
                         "userMedals": [0, 0, 0]})"));
    EXPECT_EQ(requestsTo("/week/friends").at(0).payload(),
              JsonOf(R"({"eventVersion": 5, "friendIds": ["f1"]})"));
    EXPECT_EQ(player->GetEventLevelData(10001).m_iHighScore, 40);
    EXPECT_EQ(player->GetWeekEventId(), 1);
    EXPECT_EQ(player->GetCurrentLevel(), 10002);
    // The level logic follows the loaded table.
    scope.runtime->levelLogic->BindWeekTable(logic.GetLevelTable());
    // The total is worked out from the player's records and the bound table, so the table has to
    // be bound first.
    logic.GetUserScore(player);
    ASSERT_TRUE(RunFramesUntil([&] { return logic.GetState() == 9; }));
    EXPECT_EQ(logic.GetTotalScore(), 40 + 5);
    EXPECT_EQ(userData->GetWeekEventLastScore(), 45);
    const auto friends = logic.GetFriendRecords().GetDataByProgress();
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]->m_strSocialId, "f1");
    // The server listed the player with a score of 1; his own total of 45 replaces it. Friend f1
    // with 99 stays ahead.
    EXPECT_EQ(friends[1]->m_iScore, 45);
    // No world page has been fetched yet, and 0 is the rank of someone not in the list.
    EXPECT_EQ(logic.GetWorldRecords().GetRankOf("me"), 0);
}

// A login asks the server only with the clock and the player's id known and nothing in flight.
TEST_F(KQWeekEventLogicImplTest, ALoginWaitsForTheClockTheIdAndAnIdleEvent) {
    logIn("{}");
    ASSERT_EQ(logic.GetState(), KQWeekEventLogicImpl::kStateLoggedIn);
    const auto network = std::make_shared<FakeGameNetwork>();
    // The fake backend records requests without answering them, so a login that does ask stays in
    // state 6 and can be checked at once, without running frames.
    KQGameNetwork::SetBackend(network);
    logic.Login(player);
    EXPECT_EQ(logic.GetState(), KQWeekEventLogicImpl::kStateLoggedIn);
    EXPECT_TRUE(network->otherRequests.empty());

    bool clockKnown = true;
    KQWeekEventLogicImpl::Services waiting = services();
    // The flag is captured by reference, so each case below can change the clock's answer after
    // its logic object has been given the services.
    waiting.serverTimeReady = [&] { return clockKnown; };
    struct Case {
        const char* name;
        bool clockKnown;
        const char* socialId;
        int32_t state;
        int32_t after;
        size_t asked;
    };
    // The columns are the clock, the social id, the state before, the state after and the number
    // of score requests. Missing data ends in state 7 without a request, a busy logic keeps its
    // state, and only the ready case moves from 5 to 6 and asks once.
    for (const Case& c :
         {Case{"the clock unknown", false, "me", 5, 7, 0}, Case{"no social id", true, "", 5, 7, 0},
          Case{"logging in", true, "me", 6, 6, 0}, Case{"uploading", true, "me", 10, 10, 0},
          Case{"ready", true, "me", 5, 6, 1}}) {
        SCOPED_TRACE(c.name);
        network->otherRequests.clear();
        KQWeekEventLogicImpl other{waiting};
        other.Init("http://127.0.0.1:1", setting);
        other.SetState(c.state);
        clockKnown = c.clockKnown;
        player->SetSocialUserId(c.socialId);
        LogCapture capture;
        other.Login(player);
        EXPECT_EQ(other.GetState(), c.after);
        EXPECT_EQ(capture.contains("Time server not ready"), c.after == 7);
        EXPECT_EQ(network->requestsTo("week/getscore").size(), c.asked);
    }
}

// Only the balloon event follows the build's balloon switch.
TEST_F(KQWeekEventLogicImplTest, TheBalloonSwitchLeavesTheTournamentAlone) {
    KQVersionConfig::Config().m_bClimberAndBalloonEnabled = false;
    load();
    EXPECT_TRUE(logic.IsEventOpen());
    EXPECT_TRUE(logic.IsEventVisible());
    m_server.reply("/week/blacklist", LoopbackServer::Envelope(JsonOf(R"({"blacklist": true})")));
    logic.CheckBlackList(player);
    EXPECT_TRUE(RunFramesUntil([&] { return logic.IsBlackListed(); }));
}

TEST_F(KQWeekEventLogicImplTest, ABlacklistedPlayerIsNotLoggedInAndCannotEnter) {
    // The login reply spells the key blackList, while the separate blacklist request is answered
    // with blacklist. Both lead to the same flag.
    logIn(R"({"blackList": true})");
    EXPECT_EQ(logic.GetState(), KQWeekEventLogicImpl::kStateNotLoggedIn);
    EXPECT_TRUE(logic.IsBlackListed());
    EXPECT_FALSE(logic.IsEventCanEnter());
    EXPECT_FALSE(logic.IsShowRank());
    // The login stops at the score reply, so the friends are not asked for.
    EXPECT_TRUE(requestsTo("/week/friends").empty());
}

TEST_F(KQWeekEventLogicImplTest, FailedLoginRepliesLeaveThePlayerLoggedOut) {
    for (const char* getscore : {"[]", "7"}) {
        SCOPED_TRACE(getscore);
        logIn(getscore);
        EXPECT_EQ(logic.GetState(), KQWeekEventLogicImpl::kStateNotLoggedIn);
    }
}

TEST_F(KQWeekEventLogicImplTest, AFailedFriendsReplyLeavesThePlayerLoggedOut) {
    LogCapture capture;
    // The score reply is fine here. Login needs both replies, and an object in place of the
    // friends array is enough to fail it.
    logIn("{}", R"({"not": "a list"})");
    EXPECT_EQ(logic.GetState(), KQWeekEventLogicImpl::kStateNotLoggedIn);
    EXPECT_TRUE(capture.contains("Week: fetch friend failed!", 2));
}

TEST_F(KQWeekEventLogicImplTest, ALoginWithAWaitingResultUploadsIt) {
    // The event must be loaded before the records are set, because a new event clears the player's
    // progress and the unsent result with it.
    load();
    player->SetLevelRecords(JsonOf(R"({"curLevelId": 10002, "records": {"10001": {
        "iHighScore": 40, "iStar": 1, "iSequence": 2}}})"));
    player->SetWeekEventId(1);
    // The second argument is the finish time, and it comes back as finishTime in the upload.
    player->SetDirtyLevel(10001, 1700000100);
    player->BuyTime();
    m_server.reply("/week/savescore",
                   LoopbackServer::Envelope(JsonOf(R"({"selfRank": 3, "records": {"10001": {
                       "iHighScore": 40}}, "beat": {"peopleNum": 2, "nextId": "f1",
                       "nextScore": 90}})")));
    logIn(R"({"selfRank": 5})");
    EXPECT_EQ(logic.GetState(), KQWeekEventLogicImpl::kStateLoggedIn);
    const auto uploads = requestsTo("/week/savescore");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].payload(),
              JsonOf(R"({"bIsOpened": false, "eventVersion": 5, "finishTime": 1700000100,
                         "iFailedTimes": 0, "iHighScore": 40, "iSequence": 2, "iStar": 1,
                         "iStartTime": 0, "isBuy": true, "levelId": 10001, "userId": "me",
                         "userMedals": [0, 0, 0], "weekId": 1})"));
    EXPECT_EQ(player->GetDirtyLevelID(), 0);
    EXPECT_FALSE(player->IsBuyTime());
    // The login reply said rank 5 and the upload reply says 3, so the later one counts. The rank
    // change reads 1 although two places were gained: it is not the difference.
    EXPECT_EQ(logic.GetSelfRank(), 3);
    EXPECT_EQ(logic.GetRankChange(), 1);
    EXPECT_EQ(logic.GetBeatPeopleNum(), 2);
    EXPECT_EQ(logic.GetBeatNextId(), "f1");
    EXPECT_EQ(logic.GetBeatNextScore(), 90);
}

TEST_F(KQWeekEventLogicImplTest, AFailedUploadKeepsTheResultForARetry) {
    logIn("{}");
    player->SetLevelRecords(JsonOf(R"({"records": {"10001": {"iHighScore": 3}}})"));
    player->SetDirtyLevel(10001, 5);
    m_server.reply("/week/savescore", LoopbackServer::Status(502));
    logic.UploadLevel(player);
    EXPECT_EQ(logic.GetState(), KQWeekEventLogicImpl::kStateUploading);
    // One upload at a time.
    logic.UploadLevel(player);
    // State 11 is where a failed upload ends. The level stays marked as unsent, so a later login
    // or upload can send it again.
    ASSERT_TRUE(RunFramesUntil([&] { return logic.GetState() == 11; }));
    EXPECT_EQ(requestsTo("/week/savescore").size(), 1u);
    EXPECT_EQ(player->GetDirtyLevelID(), 10001);
}

TEST_F(KQWeekEventLogicImplTest, TheWorldListIsPagedByTenUpToRankOneHundred) {
    logIn("{}");
    struct Case {
        int held;
        int minRank;
        int maxRank;
    };
    // A page starts one rank after the entries held and is cut at 100: 89 held asks for 90 to 99,
    // 90 held for 91 to 100, and 100 held asks for nothing, written here as 0, 0.
    for (const Case& c : {Case{0, 1, 10}, Case{89, 90, 99}, Case{90, 91, 100}, Case{100, 0, 0}}) {
        SCOPED_TRACE(c.held);
        Json::Value list(Json::arrayValue);
        for (int i = 0; i < c.held; ++i) {
            list.append(JsonOf(R"({"userId": "p)" + std::to_string(i) + R"("})"));
        }
        Json::Value refresh;
        refresh["list"] = list;
        m_server.reply("/week/ranklist", LoopbackServer::Envelope(refresh));
        const size_t before = requestsTo("/week/ranklist").size();
        logic.RefreshWorldRecord();
        // The request count is needed beside the list size: with no entries held, the size could
        // already be right before the refresh was sent.
        ASSERT_TRUE(RunFramesUntil([&] {
            return logic.GetWorldRecords().GetDataByProgress().size() == size_t(c.held) &&
                   requestsTo("/week/ranklist").size() == before + 1;
        }));
        ASSERT_TRUE(
            RunFramesUntil([&] { return logic.HasNoFurtherWorldPage() == (c.held < 100); }));
        logic.UpdateWorldRecord();
        if (c.minRank == 0) {
            // Frames run for 50 ms with a condition that never holds, which gives an unwanted
            // request time to appear before the count is checked.
            RunFramesUntil([] { return false; }, std::chrono::milliseconds(50));
            EXPECT_EQ(requestsTo("/week/ranklist").size(), before + 1);
            continue;
        }
        // The request waited for rather than given a fixed time (a loaded machine may take
        // longer), then its reply given the time the next case's count needs.
        ASSERT_TRUE(
            RunFramesUntil([&] { return requestsTo("/week/ranklist").size() >= before + 2; }));
        RunFramesUntil([] { return false; }, std::chrono::milliseconds(50));
        const auto requests = requestsTo("/week/ranklist");
        ASSERT_EQ(requests.size(), before + 2);
        EXPECT_EQ(requests.back().payload()["minRank"].asInt(), c.minRank);
        EXPECT_EQ(requests.back().payload()["maxRank"].asInt(), c.maxRank);
        EXPECT_EQ(requests.back().payload()["group"].asInt(), 0);
    }
}

TEST_F(KQWeekEventLogicImplTest, APageTakesNoMoreThanItAskedAndTheAccountRecordsAreCached) {
    logIn("{}");
    Json::Value page;
    // Offers 15 entries to a request for ten; the surplus must be dropped, or the next page would
    // start at the wrong rank.
    for (int i = 0; i < 15; ++i) {
        page["list"].append(JsonOf(R"({"userId": "p)" + std::to_string(i) + R"("})"));
    }
    page["selfRank"] = 4;
    page["accountInfos"] = JsonOf(R"([{"account_id": "p1"}])");
    m_server.reply("/week/ranklist", LoopbackServer::Envelope(page));
    logic.UpdateWorldRecord();
    ASSERT_TRUE(RunFramesUntil([&] { return !cachedInfos.isNull(); }));
    EXPECT_EQ(logic.GetWorldRecords().GetDataByProgress().size(), 10u);
    EXPECT_EQ(logic.GetSelfRank(), 4);
    EXPECT_EQ(cachedInfos, JsonOf(R"([{"account_id": "p1"}])"));
    // A reply without a list changes nothing.
    m_server.reply("/week/ranklist", LoopbackServer::Envelope(JsonOf(R"({"selfRank": 9})")));
    LogCapture capture;
    logic.UpdateWorldRecord();
    ASSERT_TRUE(RunFramesUntil([&] { return capture.contains("holds no list", 2); }));
    EXPECT_EQ(logic.GetWorldRecords().GetDataByProgress().size(), 10u);
    EXPECT_EQ(logic.GetSelfRank(), 4);
}

TEST_F(KQWeekEventLogicImplTest, TheBlacklistAnswerCountsOnlyForThePlayerWhoAsked) {
    m_server.reply("/week/blacklist", LoopbackServer::Envelope(JsonOf(R"({"blacklist": true})")));
    logic.CheckBlackList(player);
    ASSERT_TRUE(RunFramesUntil([&] { return logic.IsBlackListed(); }));
    EXPECT_EQ(requestsTo("/week/blacklist").at(0).payload()["userId"].asString(), "me");

    KQWeekEventLogicImpl other{services()};
    other.Init("http://127.0.0.1:1", setting);
    other.CheckBlackList(player);
    // The id changes after the request is made but before any frame runs, so the answer for "me"
    // arrives when someone else is the player and must not mark him.
    player->SetSocialUserId("someone else");
    RunFramesUntil([&] { return requestsTo("/week/blacklist").size() == 2; });
    RunFramesUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(other.IsBlackListed());
}

TEST_F(KQWeekEventLogicImplTest, TheSessionEndLogsOutAndForgetsTheRank) {
    logIn(R"({"selfRank": 5})");
    int changes = 0;
    // Connected after the login so that only signals from the session end are counted. The state
    // does go back to ready, but silently.
    logic.GetStateChangedSignal().connect([&](int32_t) { ++changes; });
    logic.OnSessionCleared();
    EXPECT_EQ(logic.GetState(), KQWeekEventLogicImpl::kStateReady);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(logic.GetSelfRank(), 0);
    EXPECT_EQ(removedTasks, (std::vector<std::string>{"Week event rank list"}));
}

TEST_F(KQWeekEventLogicImplTest, WaitingTimeIsPricedByTheMinuteAndBoughtWithItsLog) {
    FakeServerLogScope logScope;
    struct Case {
        int32_t left;
        int32_t cost;
    };
    for (const Case& c :
         {Case{0, 0}, Case{600, 46}, Case{1800, 134}, Case{100000, 5165}, Case{72000, 5165}}) {
        player->SetLevelRecords(JsonOf(R"({"records": {"10001": {"iStartTime": )" +
                                       std::to_string(kNow + c.left) + "}}}"));
        EXPECT_EQ(logic.GetCrystalCostForLevel(10001), c.cost) << c.left;
    }
    player->SetLevelRecords(
        JsonOf(R"({"records": {"10001": {"iStartTime": )" + std::to_string(kNow + 600) + "}}}"));
    // One crystal short of the price of 46: the purchase is refused with nothing taken and nothing
    // logged. With 50 it goes through and leaves 4.
    userData->SetCrystalCount(45);
    EXPECT_FALSE(logic.BuyLevelTime(10001));
    EXPECT_EQ(userData->GetCrystalCount(), 45);
    EXPECT_TRUE(logScope.log->cooldowns.empty());
    userData->SetCrystalCount(50);
    EXPECT_TRUE(logic.BuyLevelTime(10001));
    EXPECT_EQ(userData->GetCrystalCount(), 4);
    EXPECT_TRUE(player->IsBuyTime());
    // The logged entry holds the level, the seconds that were left and the price paid.
    EXPECT_EQ(logScope.log->cooldowns, (std::vector<std::string>{"10001 600 46"}));
    // Nothing left to wait: nothing to pay.
    clock.Advance(600);
    EXPECT_TRUE(logic.BuyLevelTime(10001));
    EXPECT_EQ(userData->GetCrystalCount(), 4);
}

TEST(KQWeekEventLogicImplDeathTest, ContractBreachesAreFatal) {
    std::shared_ptr<KQSetting> setting = KQSetting::Create();
    // The services are left empty, so Init and the checks below have to work without calling any
    // of them.
    KQWeekEventLogicImpl logic{{}};
    EXPECT_FATAL(logic.Init("", setting), ", Invalid server url");
    EXPECT_FATAL(logic.Init("http://x", nullptr), ", Invalid game setting");
    ASSERT_TRUE(logic.Init("http://x", setting));
    // Init alone is not enough for a login: no event has been loaded, and that is treated as a
    // caller's error rather than a failed login.
    EXPECT_FATAL(logic.Login(KQEventUserData::Create()), "Event data not ready!");
}

}  // namespace
