// The holiday sale of the crystal store's logic: the query, the pictures, the opening signal,
// the count-down and the restart, over the real database and a recording game server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/Economy/Events/KQHolidayEventData.h"
#include "Classes/Network/KQGameNetwork.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "support/Data/JsonOf.h"
#include "support/Economy/CrystalStoreFixture.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::JsonOf;
using testing_support::LogCapture;

// These two addresses serve both as the reply's picture links and as the input of the MD5 file
// names, so the tests compare against one spelling of each.
constexpr const char* kSprite = "https://cdn.example.com/holiday/sprite.png";
constexpr const char* kButton = "https://cdn.example.com/holiday/button.png";

// Builds the server's answer to event/query: eventInfo describes the sale and eventParam holds the
// terms the tests vary. Without arguments the sale adds 20 percent, lasts 3600 seconds and may
// come again after 86400. The event_duration in eventInfo stays 3600 whatever duration is passed.
Json::Value Reply(bool canStart, int percentage = 20, int duration = 3600, int nextTime = 86400) {
    Json::Value reply =
        JsonOf(R"({"eventInfo": {"id": 3, "event_name": "Winter Sale",
        "event_type": "crystal", "event_start_time": "2023-12-20", "event_duration": 3600,
        "event_display_duration": "Dec 20 - Dec 27", "event_sprite": ")" +
               std::string(kSprite) + R"(", "event_button": ")" + kButton + R"("}})");
    reply["eventParam"]["canStart"] = canStart;
    reply["eventParam"]["percentage"] = percentage;
    reply["eventParam"]["duration"] = duration;
    reply["eventParam"]["nextTime"] = nextTime;
    return reply;
}

class KQCrystalStoreLogicHolidayTest : public testing_support::CrystalStoreFixture {
protected:
    // The base set-up runs first because reachLevel() and listen() use the userData and logic it
    // prepares. Level 10 is the lowest at which a query is sent, so tests start with that
    // condition met.
    void SetUp() override {
        CrystalStoreFixture::SetUp();
        KQGameNetwork::SetBackend(network);
        reachLevel(10);
        listen();
    }
    // The backend is set through a static call and would outlast the fixture, so it is taken away
    // before the base tears down.
    void TearDown() override {
        KQGameNetwork::SetBackend(nullptr);
        CrystalStoreFixture::TearDown();
    }

    void reachLevel(int level) {
        userData->Parse(JsonOf(R"({"curLevelId": )" + std::to_string(level) + "}"));
    }
    // The connection belongs to the logic's own signal: a test that calls restart() has to connect
    // again, and after OnSessionCleared() the counter no longer moves.
    void listen() {
        logic->m_kHolidayReadySignal.connect([this] { ++readyCount; });
    }
    size_t queries() const { return network->requestsTo("event/query").size(); }
    // Needs at least one earlier query, since back() on an empty list is undefined. The reply is
    // handled inside this call, so its effects can be checked on the next line.
    void answerLastQuery(const Json::Value& reply) {
        network->requestsTo("event/query").back().completion(true, reply);
    }
    // Both pictures of the last preparation arrive.
    void deliverPictures() {
        // Guards the subtraction below, which would wrap around with fewer than two downloads. A
        // failed ASSERT leaves just this helper, not the calling test. Counting from the end
        // matters because old downloads stay in the list: with four of them, entries 2 and 3 are
        // answered.
        ASSERT_GE(network->downloads.size(), 2u);
        const size_t last = network->downloads.size();
        network->downloads[last - 2].completion(true, "/w/sprite", "");
        network->downloads[last - 1].completion(true, "/w/button", "");
    }
    // A sale asked for, granted and shown.
    void openSale(int percentage = 20, int duration = 3600, int nextTime = 86400) {
        // Each step feeds the next: the question creates the query, the granted answer starts the
        // two downloads, and the second picture opens the sale.
        logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_SUCCESS);
        answerLastQuery(Reply(true, percentage, duration, nextTime));
        deliverPictures();
    }
    // A missing row gives a null value, whose members equal neither true nor false, so a test
    // expecting either one fails instead of passing by accident.
    Json::Value storedSale() {
        KQDBHandler* db = KQDBHandler::GetInstance();
        if (!db->QueryData(KQ_DBDATA_HOLIDAY_SALE)) {
            return Json::Value();
        }
        return JsonOf(db->GetData(KQ_DBDATA_HOLIDAY_SALE));
    }

    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    int readyCount = 0;
};

TEST_F(KQCrystalStoreLogicHolidayTest, TheServerIsAskedOnlyWhenTheSaleMayBeShown) {
    struct Case {
        const char* name;
        bool announced;
        int level;
        size_t queries;
    };
    // The first case has a high level but no announcement, so level alone is not enough; the other
    // two stand on both sides of the limit, 9 and 10.
    for (const Case& c : {Case{"not announced", false, 40, 0}, Case{"level 9", true, 9, 0},
                          Case{"level 10", true, 10, 1}}) {
        SCOPED_TRACE(c.name);
        // Requests of the previous case are dropped so that each case counts its own.
        network->otherRequests.clear();
        holidayAnnounced = c.announced;
        reachLevel(c.level);

        logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_FAIL);

        EXPECT_EQ(queries(), c.queries);
    }
    // The level 10 case ran last and its request was not cleared, so entry 0 is its query; the
    // type "fail" comes from the trigger passed in.
    EXPECT_EQ(network->requestsTo("event/query")[0].payload,
              JsonOf(R"({"version": 267, "type": "fail"})"));
}

TEST_F(KQCrystalStoreLogicHolidayTest, TheSaleOpensOnceBothPicturesArrive) {
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_USE_ITEM);
    answerLastQuery(Reply(true));

    ASSERT_EQ(network->downloads.size(), 2u);
    EXPECT_EQ(network->downloads[0].url, kSprite);
    // The local file name is the MD5 of the picture's address, so the same address leads to the
    // same name.
    EXPECT_EQ(network->downloads[0].fileName, QorCrypto::CalcMD5(kSprite));
    EXPECT_EQ(network->downloads[1].fileName, QorCrypto::CalcMD5(kButton));
    EXPECT_FALSE(network->downloads[0].force);
    // While the pictures come, nothing more is asked.
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_BUY_ITEM);
    EXPECT_EQ(queries(), 1u);

    // One picture is not enough: the sale stays closed until the second completion, which opens it
    // and fires the signal once.
    network->downloads[0].completion(true, "/w/sprite", "");
    EXPECT_FALSE(logic->IsInHolidayEvent());
    network->downloads[1].completion(true, "/w/button", "");

    EXPECT_TRUE(logic->IsInHolidayEvent());
    EXPECT_EQ(readyCount, 1);
    EXPECT_EQ(logic->GetPercentAddi(), 20);
    EXPECT_EQ(logic->GetHolidayEventEndSeconds(), 3600);
    EXPECT_EQ(logic->GetHolidayEventEndTimeString(), "01:00:00");
    EXPECT_EQ(logic->GetHolidayEventName(), "Winter Sale");
    EXPECT_EQ(logic->GetHolidayEventDisplayDuration(), "Dec 20 - Dec 27");
    EXPECT_EQ(logic->GetLocalEventSpritePathName(), "/w/sprite");
    EXPECT_EQ(logic->GetLocalEventButtonPathName(), "/w/button");
    EXPECT_EQ(storedSale()["m_bIsOpened"], true);
    // The start is stored as a number taken at the opening, not as the reply's event_start_time
    // text.
    EXPECT_EQ(storedSale()["m_iStartTime"], 1700000000);
    EXPECT_EQ(storedSale()["m_infoObj"]["event_name"], "Winter Sale");
}

// A plain purchase gets the sale's percent; the offers keep their own counts.
TEST_F(KQCrystalStoreLogicHolidayTest, AnOpenSaleRaisesPlainPurchasesOnly) {
    openSale(20);
    const CRYSTAL_STORE_ENTRY& plain = table->GetCrystalStoreEntryByID(1);
    const int32_t before = userData->GetCrystalCount();

    // The plain entry holds 100 crystals, and 20 percent more makes 120. The special offer below
    // stays at its own 200.
    EXPECT_EQ(logic->GetCrystalNumOfEntry(plain), 120);
    EXPECT_EQ(logic->GetDiscountOfEntry(plain), 20);
    EXPECT_EQ(
        logic->GetCrystalNumberToIncrease(plain, KQCrystalStoreLogic::OFFER_TYPE_SPECIAL_OFFER),
        200);
    logic->LocalBuyFinished("t-1", "crystal_100", KQCrystalStoreLogic::OFFER_TYPE_NONE);
    EXPECT_EQ(userData->GetCrystalCount(), before + 120);
}

TEST_F(KQCrystalStoreLogicHolidayTest, AFailedPictureLeavesTheSaleClosedAndAsksAgain) {
    LogCapture log;
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_SUCCESS);
    answerLastQuery(Reply(true));

    // The second picture arrives, yet the sale stays closed because the first one failed. The
    // failure also ends the preparation, so the next question goes out instead of being held back
    // as it is while pictures are coming.
    network->downloads[0].completion(false, "sprite", "");
    network->downloads[1].completion(true, "/w/button", "");

    EXPECT_FALSE(logic->IsInHolidayEvent());
    EXPECT_EQ(readyCount, 0);
    EXPECT_TRUE(log.contains("holiday sprite picture did not download", 2));
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_SUCCESS);
    EXPECT_EQ(queries(), 2u);
}

TEST_F(KQCrystalStoreLogicHolidayTest, ARefusedOrBrokenAnswerOpensNothing) {
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_SUCCESS);
    // The body alone would open a sale; the failed flag is what makes the answer count for
    // nothing.
    network->requestsTo("event/query").back().completion(false, Reply(true));
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_SUCCESS);
    // Here eventInfo is a number where an object is expected, although canStart is true.
    answerLastQuery(JsonOf(R"({"eventInfo": 3, "eventParam": {"canStart": true}})"));
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_SUCCESS);
    // A percentage of 5000 is out of range and rejects the whole answer, so not even a download
    // starts.
    answerLastQuery(Reply(true, 5000));
    EXPECT_TRUE(network->downloads.empty());

    // canStart false still takes the description.
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_SUCCESS);
    answerLastQuery(Reply(false));

    EXPECT_TRUE(network->downloads.empty());
    EXPECT_FALSE(logic->IsInHolidayEvent());
    EXPECT_EQ(logic->GetHolidayEventName(), "Winter Sale");
    // Four questions made four queries: an answer that opens nothing starts no cooldown and does
    // not block the next question.
    EXPECT_EQ(queries(), 4u);
}

TEST_F(KQCrystalStoreLogicHolidayTest, TheCooldownCountsFromTheOpeningEvenAfterTheSaleClosed) {
    openSale(20, 3600, 86400);

    // The hour passes on the clock, and the small Update() then notices the end, closes the sale
    // and stores it as closed.
    clock.Advance(3600);
    logic->Update(0.016f);
    EXPECT_FALSE(logic->IsInHolidayEvent());
    EXPECT_EQ(storedSale()["m_bIsOpened"], false);
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_SUCCESS);
    // Now exactly 86400 seconds have passed since the opening, and that is still too early.
    clock.Advance(86400 - 3600);
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_SUCCESS);
    EXPECT_EQ(queries(), 1u);

    // At 86401 seconds the cooldown is over. Counted from the closing, it would have lasted
    // another 3600 seconds.
    clock.Advance(1);
    logic->AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER_SUCCESS);
    EXPECT_EQ(queries(), 2u);
}

TEST_F(KQCrystalStoreLogicHolidayTest, TimeInTheBackgroundCountsDown) {
    openSale(20, 3600);
    // The clock stands still here, so the time comes from the argument alone: 3600 - 600 leaves
    // 3000.
    logic->Update(600.0f);
    EXPECT_EQ(logic->GetHolidayEventEndSeconds(), 3000);

    // Now the clock jumps while Update() is told of a single frame. The 7200 seconds exceed the
    // 3000 left, and the remainder reads 0 instead of going negative.
    clock.Advance(7200);
    logic->Update(0.016f);

    EXPECT_FALSE(logic->IsInHolidayEvent());
    EXPECT_EQ(logic->GetHolidayEventEndSeconds(), 0);
    EXPECT_EQ(storedSale()["m_bIsOpened"], false);
}

// After a restart the sale is restored from the database and its pictures fetched again;
// fetching them again does not open the sale anew.
TEST_F(KQCrystalStoreLogicHolidayTest, ASaleIsRestoredAtSignInWithoutOpeningAgain) {
    // 25 differs from the default of 20, so the percent found after the restart must come from the
    // stored sale.
    openSale(25, 3600);
    clock.Advance(1000);
    restart();
    // Connected before the sign-in, so that a wrongly repeated opening would be counted.
    listen();

    logic->InitWhenUserLogin();
    deliverPictures();
    logic->Update(0);

    EXPECT_TRUE(logic->IsInHolidayEvent());
    EXPECT_EQ(logic->GetPercentAddi(), 25);
    // The 1000 seconds spent away count: 3600 - 1000 = 2600.
    EXPECT_EQ(logic->GetHolidayEventEndSeconds(), 2600);
    EXPECT_EQ(logic->GetLocalEventButtonPathName(), "/w/button");
    EXPECT_EQ(readyCount, 1);
    // Two downloads for the opening and two more for the restored sale.
    EXPECT_EQ(network->downloads.size(), 4u);
}

TEST_F(KQCrystalStoreLogicHolidayTest, ASignInAgainInTheSameRunDoesNotReopenTheSale) {
    openSale(20, 3600);
    clock.Advance(1000);

    logic->InitWhenUserLogin();
    deliverPictures();
    logic->Update(0);

    // A sale opened anew would show 3600 seconds and a second signal; the running one keeps 3600 -
    // 1000 = 2600.
    EXPECT_EQ(logic->GetHolidayEventEndSeconds(), 2600);
    EXPECT_EQ(readyCount, 1);
}

TEST_F(KQCrystalStoreLogicHolidayTest, AStoredSaleOutOfRangeReadsAsClosed) {
    // The row claims an open sale, but its 90000 percent is out of range. The whole row is then
    // dropped: the percent reads 0 instead of being cut to a limit, and no picture is fetched.
    KQDBHandler::GetInstance()->UpdateData(
        KQ_DBDATA_HOLIDAY_SALE,
        R"({"m_bIsOpened": true, "m_iStartTime": 1700000000, "m_iDurationSeconds": 3600,
            "m_iCooldownSeconds": 60, "m_iPercentAddi": 90000, "m_fUsedTime": 0.0})");
    LogCapture log;

    logic->InitWhenUserLogin();

    EXPECT_FALSE(logic->IsInHolidayEvent());
    EXPECT_EQ(logic->GetPercentAddi(), 0);
    EXPECT_TRUE(log.contains("stored holiday sale out of range", 2));
    EXPECT_TRUE(network->downloads.empty());
}

TEST_F(KQCrystalStoreLogicHolidayTest, ResetAndSessionEndForgetTheSaleAndItsListeners) {
    openSale();
    logic->ResetHolidayEventData();
    EXPECT_FALSE(logic->IsInHolidayEvent());

    logic->OnSessionCleared();
    // The clock has not moved, so the first sale's cooldown would still hold this question back
    // had it not been forgotten. The sale opens, but readyCount stays 1 because the listener is
    // gone.
    openSale();
    EXPECT_TRUE(logic->IsInHolidayEvent());
    EXPECT_EQ(readyCount, 1);
}

}  // namespace
