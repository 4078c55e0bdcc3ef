/*
 * Exercises the balloon event's logic at a fixed clock: prices, free plays, reward lists, state
 * changes and requests to the server. The first fixture hands the logic a description through a
 * recording backend and fetches no archive, which is enough for prices, plays and rewards. The
 * derived fixture runs a loopback server with a password archive and waits in its setup until the
 * state is Ready, so that the level of the day, login, upload and world list can be tried. The
 * network backend and the version switch are global, so teardown resets them.
 */
#include "Classes/MatchKernel/Economy/Events/KQBalloonEventLogicImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQVersionConfig.h"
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
using testing_support::LoopbackServer;
using testing_support::RunFramesUntil;

constexpr int64_t kNow = 1700000000;
constexpr const char* kPassword = "test-balloon-archive";

Json::Value JsonOf(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(ParseJsonText(text, value, false)) << text;
    return value;
}

class KQBalloonEventLogicImplTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::FileUtils::shared().setWritablePath(m_writable.path().string()));
        // The logic got this settings object while the members were built; its store is attached
        // here, before a test sends a description.
        setting->Init(&settingStore);
        userData->SetCurrentLevel(20, false);
        userData->SetSocialUserId("me");
        scope.runtime->userData = userData;
    }
    void TearDown() override {
        KQGameNetwork::SetBackend(nullptr);
        KQVersionConfig::ResetForTests();
    }

    // The description given through a recording backend (its archive is never fetched).
    void describe(const std::string& members) {
        // The backend records the request and the fixture answers it by hand. With several calls
        // in one test the newest request is the one to answer, hence back().
        KQGameNetwork::SetBackend(network);
        logic.CheckNewEvent();
        const auto requests = network->requestsTo("balloon/desc");
        ASSERT_FALSE(requests.empty());
        requests.back().completion(true, JsonOf("{" + members + "}"));
        KQGameNetwork::SetBackend(nullptr);
    }

    // The order of these members matters, as each is built after the one above: the clock stands
    // at kNow before the logic exists, and the settings exist before Init gets them.
    FakeClock clock{kNow};
    testing_support::TempDir m_writable;
    FakeGameRuntimeScope scope;
    testing_support::MemoryStore settingStore{"{}"};
    std::shared_ptr<KQSetting> setting = KQSetting::Create();
    std::shared_ptr<KQUserData> userData = KQUserData::Create();
    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    KQBalloonEventLogicImpl logic{{[] { return true; }, [] { return 1; },
                                   [] { return std::string("me"); },
                                   [] { return std::vector<std::string>{"f1"}; }}};
    // This member exists for its initializer, which runs Init as part of building the fixture.
    bool initialised = logic.Init("http://127.0.0.1:1", setting);
};

TEST_F(KQBalloonEventLogicImplTest, SavesCostMoreWithEachOneBought) {
    struct Case {
        const char* desc;
        std::vector<int32_t> prices;
    };
    // Zeros fall back to a price of 50 and a factor of 1.5: 50, 75, then 112.5 cut to 112. With 30
    // and 2 the prices double: 30, 60, 120.
    for (const Case& c :
         {Case{R"("saveBalloonPrice": 0, "saveBalloonPower": 0)", {50, 75, 112}},
          Case{R"("saveBalloonPrice": 30, "saveBalloonPower": 2)", {30, 60, 120}}}) {
        describe(c.desc);
        for (int32_t saves = 0; saves < 3; ++saves) {
            EXPECT_EQ(logic.GetSaveBalloonPrice(saves), c.prices[saves]) << c.desc;
        }
    }
    describe(R"("saveBalloonPrice": 2000000000, "saveBalloonPower": 10)");
    // Two thousand million times 10 to the 400th is beyond even a double, so the result has to be
    // held at the largest int32_t and not converted as it is.
    EXPECT_EQ(logic.GetSaveBalloonPrice(400), INT32_MAX);
}

TEST_F(KQBalloonEventLogicImplTest, BoughtPlaysArePricedByTodaysPlayCount) {
    describe(R"("buyTimePrices": [10, 20])");
    // One free play and one bought play for each price: 1 + 2 = 3.
    EXPECT_EQ(logic.GetMaxPlayTimes(), 3);
    // With no play yet the next one is free, after one it costs 10, after two 20. Past the end of
    // the list the last price stands, so after five it is 20 again.
    for (const auto& [plays, cost] : {std::pair{0, 0}, {1, 10}, {2, 20}, {5, 20}}) {
        userData->ClearBalloonPlayedTimes();
        for (int i = 0; i < plays; ++i) {
            userData->IncreaseBalloonPlayTime();
        }
        EXPECT_EQ(logic.GetCrystalCost(), cost) << plays;
    }
    // An event without prices sells no second play. A new event starts the plays afresh.
    describe(R"("id": 2, "buyTimePrices": "none")");
    EXPECT_EQ(userData->GetBalloonTodayPlayTime(), 0);
    userData->IncreaseBalloonPlayTime();
    EXPECT_EQ(logic.GetMaxPlayTimes(), 1);
    // Here -1 means that no further play is for sale, so BuyLevelTime refuses and the 100 crystals
    // stay.
    EXPECT_EQ(logic.GetCrystalCost(), -1);
    userData->SetCrystalCount(100);
    EXPECT_FALSE(logic.BuyLevelTime());
    EXPECT_EQ(userData->GetCrystalCount(), 100);
}

TEST_F(KQBalloonEventLogicImplTest, ABoughtPlayTakesTheCrystalsWithItsLog) {
    testing_support::FakeServerLogScope logScope;
    describe(R"("buyTimePrices": [10, 20])");
    userData->IncreaseBalloonPlayTime();
    userData->SetBalloonLastPlayTime(static_cast<int32_t>(kNow));
    // The second play costs 10: with 9 crystals nothing is bought, with 15 there are 5 left. A
    // success also sets the bought mark and writes one cooldown log.
    userData->SetCrystalCount(9);
    EXPECT_FALSE(logic.BuyLevelTime());
    EXPECT_FALSE(userData->IsBuyTime());
    userData->SetCrystalCount(15);
    EXPECT_TRUE(logic.BuyLevelTime());
    EXPECT_EQ(userData->GetCrystalCount(), 5);
    EXPECT_TRUE(userData->IsBuyTime());
    ASSERT_EQ(logScope.log->cooldowns.size(), 1u);
}

TEST_F(KQBalloonEventLogicImplTest, ItemPricesRiseWithEachItemOfTheTypeBought) {
    describe(R"("itemPower": 1.2, "itemPrices": [5, 6])");
    logic.InitBuyItemRecord();
    EXPECT_FLOAT_EQ(logic.GetItemPriceFactor(1), 1.0f);
    logic.BuyItem(1);
    logic.BuyItem(1);
    // The description prices two types, 0 and 1, so 7 and -1 are outside the list: buying them
    // must do no harm, and the factor of 7 stays 1.
    logic.BuyItem(7);
    logic.BuyItem(-1);
    // Two purchases give 1.2 * 1.2 = 1.44. Type 0 was not bought and keeps 1, as each type is
    // counted alone.
    EXPECT_NEAR(logic.GetItemPriceFactor(1), 1.44f, 1e-5);
    EXPECT_FLOAT_EQ(logic.GetItemPriceFactor(0), 1.0f);
    EXPECT_FLOAT_EQ(logic.GetItemPriceFactor(7), 1.0f);
}

TEST_F(KQBalloonEventLogicImplTest, TheDaysFreePlayComesBackWithTheNextSlot) {
    // The active phase began 3.5 days ago and ends in 10 days.
    describe(R"("startTime": 1699697600, "preparationDuration": 0, "endTime": 1700864000)");
    ASSERT_EQ(logic.GetDesc().m_iStartTime, kNow - 302400);
    userData->IncreaseBalloonPlayTime();
    // Played yesterday, before today's slot: a free play again.
    userData->SetBalloonLastPlayTime(static_cast<int32_t>(kNow - 2 * 86400));
    EXPECT_EQ(logic.GetNextFreeSeconds(), -1);
    EXPECT_EQ(userData->GetBalloonTodayPlayTime(), 0);
    // Played today: the next slot starts in half a day.
    userData->IncreaseBalloonPlayTime();
    // One hour ago lies inside the slot, so the play still counts and the wait is the other half
    // of the day, 43200 seconds.
    userData->SetBalloonLastPlayTime(static_cast<int32_t>(kNow - 3600));
    EXPECT_EQ(logic.GetNextFreeSeconds(), 43200);
    EXPECT_EQ(userData->GetBalloonTodayPlayTime(), 1);
}

TEST_F(KQBalloonEventLogicImplTest, TheRewardListsAreTheDescriptionsInOrder) {
    const KQBalloonEventLogic& event = logic;
    describe(R"("rewardIds": [301, 302, 303], "rewardCount": [1, 5, 2],
                "rewardScores": [1000, 5000, 20000], "rankRewardCrystal": [50, 30, 10, 5])");
    EXPECT_EQ(event.GetRewards(), (std::vector<int32_t>{301, 302, 303}));
    EXPECT_EQ(event.GetRewardCount(), (std::vector<int32_t>{1, 5, 2}));
    EXPECT_EQ(event.GetRewardScores(), (std::vector<int32_t>{1000, 5000, 20000}));
    EXPECT_EQ(event.GetRankRewardCrystal(), (std::vector<int32_t>{50, 30, 10, 5}));
    // A list of another kind reads as empty.
    describe(R"("id": 2, "rewardIds": {"a": 1}, "rewardCount": 3)");
    // An object, a number and two absent members all read as empty lists; nothing of the earlier
    // description is left behind.
    EXPECT_TRUE(event.GetRewards().empty());
    EXPECT_TRUE(event.GetRewardCount().empty());
    EXPECT_TRUE(event.GetRewardScores().empty());
    EXPECT_TRUE(event.GetRankRewardCrystal().empty());
}

TEST_F(KQBalloonEventLogicImplTest, WithTheSwitchOffTheEventIsNeverAskedForNorOpen) {
    KQVersionConfig::Config().m_bClimberAndBalloonEnabled = false;
    KQGameNetwork::SetBackend(network);
    logic.CheckNewEvent();
    EXPECT_TRUE(network->otherRequests.empty());
    logic.SetState(KQBalloonEventLogicImpl::kStateLoggedIn);
    EXPECT_FALSE(logic.IsEventOpen());
    EXPECT_FALSE(logic.IsEventVisible());
}

TEST_F(KQBalloonEventLogicImplTest, WithTheSwitchOffNoBlacklistNorRecordsAreAskedFor) {
    KQVersionConfig::Config().m_bClimberAndBalloonEnabled = false;
    KQGameNetwork::SetBackend(network);
    // Ready is the state from which Login would go on, so finding it unchanged shows that the call
    // returned before it began.
    logic.SetState(KQBalloonEventLogicImpl::kStateReady);
    logic.CheckBlackList(userData);
    logic.RefreshUserData(userData);
    logic.Login(userData);
    EXPECT_TRUE(network->otherRequests.empty());
    EXPECT_EQ(logic.GetState(), KQBalloonEventLogicImpl::kStateReady);
}

TEST_F(KQBalloonEventLogicImplTest, FailedStepsLogTheBalloonEventsLines) {
    KQGameNetwork::SetBackend(network);
    testing_support::LogCapture capture;
    logic.CheckNewEvent();
    ASSERT_EQ(network->requestsTo("balloon/desc").size(), 1u);
    // The request succeeds but brings an array instead of an object, which counts as a failed
    // description.
    network->requestsTo("balloon/desc")[0].completion(true, JsonOf("[]"));
    EXPECT_EQ(logic.GetState(), KQBalloonEventLogicImpl::kStateDescFailed);
    EXPECT_TRUE(capture.contains("Balloon event: GetDescFromServer begin!"));
    EXPECT_TRUE(capture.contains("Balloon event: GetDescFromServer failed!", 2));

    // Forced past the failed description, because Login ends the process while the data is not
    // ready. A failed login then lands in NotLoggedIn and does not return to Ready.
    logic.SetState(KQBalloonEventLogicImpl::kStateReady);
    logic.Login(userData);
    EXPECT_EQ(logic.GetState(), KQBalloonEventLogicImpl::kStateLoggingIn);
    ASSERT_EQ(network->requestsTo("balloon/getscore").size(), 1u);
    network->requestsTo("balloon/getscore")[0].completion(true, JsonOf("[]"));
    EXPECT_EQ(logic.GetState(), KQBalloonEventLogicImpl::kStateNotLoggedIn);
    EXPECT_TRUE(capture.contains("Balloon: login failed!", 2));
}

// The event over the loopback server with a real password archive of three balloon levels.
class KQBalloonEventLogicServerTest : public KQBalloonEventLogicImplTest {
protected:
    void SetUp() override {
        KQBalloonEventLogicImplTest::SetUp();
        Json::Value settings = m_server.settings();
        // The archive password has to be in the config before CheckNewEvent starts the download,
        // or the archive could not be read.
        settings[KQDeployConfig::EVENT_DATA_PASSWORD] = kPassword;
        KQDeployConfig::GetInstance().LoadJson(settings);
        Json::Value root;
        testing_support::ZipBuilder zip;
        for (int32_t id = 20001; id <= 20003; ++id) {
            // Each level gets a row in balloon_level.json and a file of its own; both use the
            // climber level type.
            root["objects"].append(testing_support::LevelRow(id, KQLEVEL_TYPE_CLIMBER));
            zip.add("levels/" + std::to_string(id) + ".json",
                    testing_support::MinimalLevelJson(KQLEVEL_TYPE_CLIMBER));
        }
        const std::string archive =
            zip.add("balloon_level.json", CompactJsonText(root)).password(kPassword).bytes();
        Json::Value desc;
        desc["id"] = 2;
        desc["startTime"] = static_cast<Json::Int64>(kNow - 302400);
        desc["endTime"] = static_cast<Json::Int64>(kNow + 864000);
        desc["dataUrl"] = m_server.url() + "/data/balloon.zip";
        m_server.reply("/balloon/desc", LoopbackServer::Envelope(desc));
        LoopbackServer::Reply bytes;
        bytes.body = archive;
        m_server.reply("/data/balloon.zip", bytes);
        bytes.body = QorCrypto::CalcMD5(archive);
        m_server.reply("/data/balloon.zip.hash", bytes);
        logic.CheckNewEvent();
        // Waits for any of three states and then demands Ready, so a start that ends in one of the
        // others fails at once instead of waiting on.
        ASSERT_TRUE(RunFramesUntil([&] {
            return logic.GetState() == 5 || logic.GetState() == 2 || logic.GetState() == 4;
        }));
        ASSERT_EQ(logic.GetState(), KQBalloonEventLogicImpl::kStateReady);
    }
    void TearDown() override {
        KQBalloonEventLogicImplTest::TearDown();
        KQDeployConfig::GetInstance().Reset();
    }

    LoopbackServer m_server;
};

TEST_F(KQBalloonEventLogicServerTest, TheLevelOfTheDayTurnsWithTheDaysAndTheEventId) {
    EXPECT_EQ(setting->GetBalloonEventId(), 2);
    EXPECT_TRUE(logic.IsEventActive());
    // 3.5 days plus the id 2: day 5, of three levels the third.
    EXPECT_EQ(logic.GetBalloonLevelID(), 20001 + 5 % 3);
    // 5 % 3 is 2, so today's level is 20003. One more day makes 6, and 6 % 3 is 0: the list wraps
    // round to 20001.
    clock.Advance(86400);
    EXPECT_EQ(logic.GetBalloonLevelID(), 20001 + 6 % 3);
}

TEST_F(KQBalloonEventLogicServerTest, LoginThenARejectedUploadTakesTheServersScore) {
    m_server.reply("/balloon/getscore",
                   LoopbackServer::Envelope(JsonOf(R"({"iSelfRank": 4, "weekId": 2})")));
    m_server.reply("/balloon/friends",
                   LoopbackServer::Envelope(JsonOf(R"([{"userId": "f1", "score": 7}])")));
    logic.Login(userData);
    ASSERT_TRUE(RunFramesUntil([&] { return logic.GetState() == 9 || logic.GetState() == 7; }));
    EXPECT_EQ(logic.GetState(), KQBalloonEventLogicImpl::kStateLoggedIn);
    EXPECT_EQ(logic.GetSelfRank(), 4);
    EXPECT_EQ(logic.GetFriendRecords().GetDataByProgress().size(), 2u);

    userData->SetBalloonEventScore(30);
    // The envelope marks the upload as rejected but still carries a score, and that 12 replaces
    // the local 30.
    m_server.reply("/balloon/savescore",
                   LoopbackServer::Envelope(JsonOf(R"({"iBalloonEventScore": 12})"), "rejected"));
    logic.UploadLevel(userData);
    ASSERT_TRUE(RunFramesUntil([&] { return userData->GetBalloonEventScore() == 12; }));
    EXPECT_EQ(logic.GetState(), KQBalloonEventLogicImpl::kStateUploading);
    const auto requests = m_server.requests();
    const Json::Value upload = requests.back().payload();
    EXPECT_EQ(upload["weekId"].asInt(), 2);
    EXPECT_FALSE(upload.isMember("levelId"));
    EXPECT_FALSE(upload.isMember("userMedals"));
}

TEST_F(KQBalloonEventLogicServerTest, TheWorldListIsPagedWithoutGroupAndSortedByScore) {
    Json::Value page;
    // Twelve records are offered for a request of ranks 1 to 10. The first ten are kept, so the
    // scores run from 9 down to 0 and the players with 10 and 11 are dropped.
    for (int i = 0; i < 12; ++i) {
        Json::Value record;
        record["userId"] = "p" + std::to_string(i);
        record["score"] = i;
        page["list"].append(record);
    }
    m_server.reply("/balloon/ranklist", LoopbackServer::Envelope(page));
    logic.UpdateWorldRecord();
    // One request at a time.
    logic.UpdateWorldRecord();
    ASSERT_TRUE(
        RunFramesUntil([&] { return logic.GetWorldRecords().GetDataByProgress().size() == 10; }));
    const auto view = logic.GetWorldRecords().GetDataByProgress();
    EXPECT_EQ(view.front()->m_iScore, 9);
    EXPECT_EQ(view.back()->m_iScore, 0);
    EXPECT_FALSE(logic.HasNoFurtherWorldPage());
    std::vector<Json::Value> asked;
    // Picks the ranklist requests by path, because the server has also recorded those of the
    // setup.
    for (const auto& request : m_server.requests()) {
        if (request.path == "/balloon/ranklist") {
            asked.push_back(request.payload());
        }
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["minRank"].asInt(), 1);
    EXPECT_EQ(asked[0]["maxRank"].asInt(), 10);
    EXPECT_FALSE(asked[0].isMember("group"));
    // Not logged in: no refresh.
    logic.RefreshWorldRecord();
    EXPECT_FALSE(logic.HasNoFurtherWorldPage());
}

// A login needs the event data and the player data.
TEST(KQBalloonEventLogicImplDeathTest, ALoginWithoutTheDataIsFatal) {
    // No event data has been fetched, so the state is not Ready and the first check stops the
    // process. Forcing Ready then lets the second call get as far as the check for player data.
    KQBalloonEventLogicImpl logic{{}};
    EXPECT_FATAL(logic.Login(KQUserData::Create()), "Balloon data not ready!");
    logic.SetState(KQBalloonEventLogicImpl::kStateReady);
    EXPECT_FATAL(logic.Login(nullptr), "Balloon event: Login without player data");
}

}  // namespace
