/*
 * Fills level analytics events and compares their toJSON output with the full expected JSON, so an
 * extra, missing or renamed key fails the test. Both events place the item-use members at the top
 * level beside their own, which is why the expected text of these members is shared. The later
 * tests cover the element counts alone: how object types map to names, and how the remaining
 * targets add up per name and in a total.
 */
#include "Classes/MatchKernel/Runtime/Levels/KQLevelAnalyticsEvents.h"

#include <gtest/gtest.h>

#include "support/Data/JsonOf.h"

using testing_support::JsonOf;

namespace {

// The five counters all differ, so two swapped members show up in the JSON. The two flags not set
// here are expected as false.
KQLevelItemUseInfo SampleItemUse() {
    KQLevelItemUseInfo info;
    info.m_iClampUsedNum = 1;
    info.m_iLineUsedNum = 2;
    info.m_iTypeUsedNum = 3;
    info.m_iPlusUsedNum = 4;
    info.m_iCleanUsedNum = 5;
    info.m_bIs5MovesPreUsed = true;
    info.m_bIsBoomPreUsed = true;
    return info;
}

// Members without the enclosing braces: the tests put them after a text that ends in a comma and
// add the closing brace. The keys have to match the written ones letter for letter.
const char* const kItemUseMembers = R"(
    "clamp_used_num": 1, "line_used_num": 2, "type_used_num": 3, "plus_used_num": 4,
    "clean_used_num": 5, "is_5_moves_pre_used": true, "is_clamp_pre_used": false,
    "is_boom_pre_uesd": true, "is_fruit_pre_used": false)";

}  // namespace

TEST(KQLevelAnalyticsEventsTest, EndLevelEventWritesItsMembersBesideTheItemUse) {
    KQEndLevelEvent event;
    event.m_strLevelName = "57_2";
    event.m_iMovesInitial = 20;
    event.m_iMovesUsed = 25;
    event.m_i5MovesShowTimes = 3;
    event.m_iReviveShowTimes = 0;
    event.m_strResult = "out_of_move";
    event.m_bIsPaidPlayer = true;
    event.m_i5MovesPurchasedSum = 2;
    event.m_kItemUseInfo = SampleItemUse();

    EXPECT_EQ(event.toJSON(), JsonOf(std::string(R"({"type": "endLevel", "lv": "57_2",
        "moves_ini": 20, "moves_used": 25, "5_moves_showtimes": 3, "revive_showtimes": 0,
        "result": "out_of_move", "is_paid_player": true, "5_moves_purchased_sum": 2,)") +
                                     kItemUseMembers + "}"));
}

TEST(KQLevelAnalyticsEventsTest, After5MoveEventWritesElementCountsAndItemUse) {
    KQAfter5MoveEvent event;
    event.m_strLevelName = "12";
    event.m_iGemsAmount = 40;
    event.m_bIs5MovesPurchased = true;
    event.m_i5MovesPrice = 9;
    event.m_i5MovesPurchasedSum = 1;
    // Type 21 counts as ice, with 2 of 5 collected. The 3 that remain appear both under "ice" and
    // in "element_sum".
    event.m_kElementInfo.increaseTargetRemaining(21, false, 2, 5);
    event.m_kItemUseInfo = SampleItemUse();

    // The paid-player flag is not set above and is written as false; a default value is not left
    // out of the JSON.
    EXPECT_EQ(event.toJSON(), JsonOf(std::string(R"({"type": "after5move", "lv": "12",
        "gems_amount": 40, "is_paid_player": false, "is_5_moves_purchased": true,
        "5_moves_price": 9, "5_moves_purchased_sum": 1, "element_sum": 3, "ice": 3,)") +
                                     kItemUseMembers + "}"));
}

// What remains is the target less the collected number, but not below 0. Ice gets 3 + 4 = 7, and
// the total is 3 + 4 + 0 + 2 + 1 + 6 = 16.
TEST(KQLevelAnalyticsEventsTest, RemainingTargetsAddUpByElementName) {
    KQMapElementInfo info;
    info.increaseTargetRemaining(21, false, 0, 3);   // ice
    info.increaseTargetRemaining(22, false, 1, 5);   // ice again
    info.increaseTargetRemaining(3, false, 40, 30);  // over-collected: nothing left
    info.increaseTargetRemaining(9, false, 0, 2);    // no name: the sum only
    // The flag decides before the type does: type 3 counts as "gingerman" here, not as
    // "element_normal" as it does two lines above.
    info.increaseTargetRemaining(3, true, 0, 1);     // a climber target
    info.increaseTargetRemaining(28, false, 0, 6);

    Json::Value json(Json::objectValue);
    // The counts are added to an object the caller supplies, which is how they land beside an
    // event's own members. The 0 of "element_normal" is written too.
    info.appendToJSON(json);
    EXPECT_EQ(json, JsonOf(R"({"ice": 7, "element_normal": 0, "gingerman": 1, "ice_bear": 6,
                               "element_sum": 16})"));
}

TEST(KQLevelAnalyticsEventsTest, EveryObjectTypeWithANameCountsUnderIt) {
    const struct {
        int type;
        const char* name;
    } cases[] = {{1, "element_normal"}, {6, "element_normal"}, {7, "starfish"}, {10, "cloud"},
                 {17, "ostrich_egg"},   {20, "soil"},          {21, "ice"},     {22, "ice"},
                 {25, "diamond"},       {26, "pinecone"},      {27, "banana"},  {28, "ice_bear"}};
    for (const auto& c : cases) {
        KQMapElementInfo info;
        info.increaseTargetRemaining(c.type, false, 0, 4);
        EXPECT_EQ(info.m_mapElementCount[c.name], 4) << c.type;
        EXPECT_EQ(info.m_mapElementCount["element_sum"], 4) << c.type;
        // Reading with [] adds a missing name to the map. A count under some other name would
        // therefore make three entries here: the wrong name, the expected one and the total.
        EXPECT_EQ(info.m_mapElementCount.size(), 2u) << c.type;
    }
    for (int unnamed : {0, 8, 9, 11, 18, 23, 24, 29, 37}) {
        KQMapElementInfo info;
        info.increaseTargetRemaining(unnamed, false, 0, 4);
        // The one entry is the total: a type without a name adds no name of its own.
        EXPECT_EQ(info.m_mapElementCount.size(), 1u) << unnamed;
    }
}
