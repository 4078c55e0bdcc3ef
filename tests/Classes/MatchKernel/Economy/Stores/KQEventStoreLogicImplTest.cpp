/*
 * Checks the shop that sells avatar frames, from the table lookup to the payment and the reports.
 * The fixture loads three frames from a package, and hold() then gives the player a balance and
 * binds the logic to record and table, which has to happen before a purchase. A successful
 * purchase lowers the balance, marks the frame as bought and sends an analytics event, while a
 * refused one leaves these as they were. The server log and the tracked events are members of the
 * fixture, so each test starts with its own.
 */
#include "Classes/MatchKernel/Economy/Stores/KQEventStoreLogicImpl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreTable.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeServerLog.h"
#include "support/Runtime/TrackedEvents.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::FakeServerLog;
using testing_support::FakeServerLogScope;
using testing_support::LogCapture;
using testing_support::TrackedEvent;
using testing_support::TrackedEvents;

// The ids run 1, 7, 3, so position, id and largest id cannot be confused: the largest id is not in
// the last row. The last row has no picture or is_new, and the table still loads.
constexpr const char* kFrames = R"({"objects": [
    {"id": 1, "name": "frame_wood", "frame_image": "wood.png", "price_type": "moongrass",
     "price_num": 30, "is_new": 0},
    {"id": 7, "name": "frame_gold", "frame_image": "gold.png", "price_type": "crystal",
     "price_num": 60, "is_new": 1},
    {"id": 3, "name": "frame_free", "price_type": "crystal", "price_num": 0}]})";

class KQEventStoreLogicImplTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        installPackage({{"tables/event_store.json", kFrames}});
        ASSERT_TRUE(table->Load("tables/event_store.json"));
    }

    // Builds the player's data with the two balances given; the remaining values are those the
    // analytics events repeat. Init() comes after load() so that the logic works on the loaded
    // player.
    void hold(int crystals, int moongrass) {
        load(R"("CrystalCount": )" + std::to_string(crystals) + R"(, "MoongrassCount": )" +
             std::to_string(moongrass) +
             R"(, "CurrentLife": 5, "MaxLifeCount": 5, "curLevelId": 8)");
        ASSERT_TRUE(logic.Init(record, table));
    }

    std::shared_ptr<KQEventStoreTable> table = std::make_shared<KQEventStoreTable>();
    // The function passed in supplies the level being played; its -1 appears as play_level in the
    // events.
    KQEventStoreLogicImpl logic{[] { return -1; }};
    FakeServerLogScope serverLog;
    TrackedEvents tracked;
};

TEST_F(KQEventStoreLogicImplTest, TheTableFindsFramesByIdAndPositionAndKnowsTheLargestId) {
    EXPECT_EQ(table->getSize(), 3);
    EXPECT_EQ(table->getMaxId(), 7);
    EXPECT_TRUE(table->HasEntry(7));
    ASSERT_NE(table->GetEntryByID(7), nullptr);
    EXPECT_EQ(table->GetEntryByID(7)->m_strFrameImage, "gold.png");
    EXPECT_EQ(table->GetEntryByID(7)->m_iIsNew, 1);
    EXPECT_EQ(table->GetEntry(0)->m_strName, "frame_wood");
    // Positions run from 0 to 2, so 3 is one past the end and answers null with a log line.
    LogCapture log;
    EXPECT_EQ(table->GetEntry(3), nullptr);
    EXPECT_TRUE(log.contains("Invalid item entry index: 3 in event_store table", 2));
}

// Moongrass pays to the last unit and is not logged to the server; crystals are.
TEST_F(KQEventStoreLogicImplTest, AFrameIsPaidInItsCurrencyAndAddedToTheFramesBought) {
    // Exactly the prices of frames 1 and 7: 30 moongrass and 60 crystals.
    hold(60, 30);

    EXPECT_TRUE(logic.ExecuteBuy(1));
    EXPECT_EQ(record->GetMoongrassCount(), 0);
    EXPECT_TRUE(serverLog.log->avatarFrames.empty());
    EXPECT_TRUE(logic.ExecuteBuy(7));
    EXPECT_EQ(record->GetCrystalCount(), 0);
    EXPECT_EQ(serverLog.log->avatarFrames,
              (std::vector<FakeServerLog::Merchandise>{{"frame_gold", 1, 60}}));
    EXPECT_TRUE(record->IsFrameBought(1));
    EXPECT_TRUE(record->IsFrameBought(7));
    EXPECT_TRUE(member("AvatarFrames")["7"].asBool());
    const std::map<std::string, std::string> after = {{"crystal", "0"},    {"moongrass", "0"},
                                                      {"max_life", "5"},   {"life", "5"},
                                                      {"user_level", "8"}, {"play_level", "-1"}};
    // The wooden frame costs moongrass and is bought first, so its event still shows 60 crystals;
    // the golden one follows and shows 0.
    std::map<std::string, std::string> afterWood = after;
    afterWood["crystal"] = "60";
    EXPECT_EQ(tracked.events, (std::vector<TrackedEvent>{{"buy_frame_wood", afterWood},
                                                         {"buy_frame_gold", after}}));
}

TEST_F(KQEventStoreLogicImplTest, AFrameThatCannotBePaidIsNotBought) {
    // One unit short of each price, 60 crystals and 30 moongrass.
    hold(59, 29);
    LogCapture log;

    EXPECT_FALSE(logic.ExecuteBuy(1));
    EXPECT_FALSE(logic.ExecuteBuy(7));
    EXPECT_FALSE(logic.ExecuteBuy(3));  // a price of 0 is never paid
    EXPECT_FALSE(logic.CanAfford(nullptr));
    EXPECT_FALSE(logic.ExecuteBuy(42));
    EXPECT_TRUE(log.contains("Invalid Eventstore entry id: 42", 2));

    EXPECT_EQ(record->GetCrystalCount(), 59);
    EXPECT_EQ(record->GetMoongrassCount(), 29);
    EXPECT_FALSE(record->IsFrameBought(1));
    EXPECT_FALSE(record->IsFrameBought(3));
    EXPECT_TRUE(tracked.events.empty());
}

}  // namespace
