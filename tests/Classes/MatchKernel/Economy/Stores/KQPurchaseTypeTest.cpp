/*
 * Pins down the lookups around purchase kinds with tables of expected values. One direction goes
 * from a kind to its merchandise name and dialog settings, the other from an item or booster
 * number to the kind that sells it. Numbers outside the known ranges are part of the contract: the
 * first lookup answers with null or an empty name, the second with a default kind.
 */
#include "Classes/MatchKernel/Economy/Stores/KQPurchaseType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KQPurchaseTypeTest, EveryKindHasItsMerchandiseAndDialogSettings) {
    struct Case {
        KQPurchaseType type;
        std::string name;
        std::string picture;
        bool middle, left, right, timer;
    };
    for (const Case& c : {
             // In these rows the middle flag excludes the left and right flags, which are set
             // together. The timer flag is separate: bomb_preparing has left and right without it.
             Case{KQPURCHASE_LIFE, "life", "ui/hearts.png", true, false, false, false},
             Case{KQPURCHASE_15S_PREPARING, "15s_preparing", "ui/boost_item_15s.png", true, false,
                  false, false},
             Case{KQPURCHASE_BOMB_PREPARING, "bomb_preparing", "ui/boost_item_boom.png", false,
                  true, true, false},
             Case{KQPURCHASE_TWO_MOVES_PREPARING, "two_moves_preparing", "ui/boost_item_2move.png",
                  true, false, false, false},
             Case{KQPURCHASE_HERBAL_MEDICINE, "herbal_medicine", "ui/item5.png", false, true, true,
                  true},
             Case{KQPURCHASE_TYPE_ELIMINATE_IN_BALLOON, "type_eliminate_in_balloon",
                  "ui/balloon_item4.png", false, true, true, true},
             Case{KQPURCHASE_ALL_ADD_ONE_IN_BALLOON, "all_add_one_in_balloon",
                  "ui/balloon_item3.png", false, true, true, true},
         }) {
        SCOPED_TRACE(c.name);
        const KQPurchaseEntryUIConfig* config = GetPurchaseEntryUIConfig(c.type);
        // The assertion ends the test on null, because the checks below dereference the pointer.
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->merchandiseName, c.name);
        EXPECT_EQ(GetPurchaseMerchandiseName(c.type), c.name);
        EXPECT_EQ(config->picture, c.picture);
        EXPECT_EQ(config->middle, c.middle);
        EXPECT_EQ(config->left, c.left);
        EXPECT_EQ(config->right, c.right);
        EXPECT_EQ(config->timer, c.timer);
    }
}

TEST(KQPurchaseTypeTest, AValueThatIsNoKindHasNoMerchandise) {
    // The values lie below and above the kinds. The config lookup reports them with null, while
    // the name lookup still returns a string, so its callers must test for an empty one.
    for (const auto value : {-1, 15, 99}) {
        EXPECT_EQ(GetPurchaseEntryUIConfig(static_cast<KQPurchaseType>(value)), nullptr);
        EXPECT_EQ(GetPurchaseMerchandiseName(static_cast<KQPurchaseType>(value)), "");
    }
}

TEST(KQPurchaseTypeTest, ItemsAndBoostersMapToTheirKinds) {
    struct Case {
        int32_t value;
        KQPurchaseType item, balloonItem, booster;
    };
    // One number means something different to each mapping: 2 gives a type eliminate, its balloon
    // form or the bomb booster. Value 4 has an item and a booster but no balloon kind, so the
    // balloon mapping falls back to KQPURCHASE_ONE_ELIMINATE, not to the balloon form that 0
    // gives. Values 5 and -3 take the default in all three.
    for (const Case& c : {
             Case{0, KQPURCHASE_ONE_ELIMINATE, KQPURCHASE_ONE_ELIMINATE_IN_BALLOON,
                  KQPURCHASE_FIVE_MOVES_PREPARING},
             Case{1, KQPURCHASE_LINE_ELIMINATE, KQPURCHASE_LINE_ELIMINATE_IN_BALLOON,
                  KQPURCHASE_ONE_ELIMINATE_PREPARING},
             Case{2, KQPURCHASE_TYPE_ELIMINATE, KQPURCHASE_TYPE_ELIMINATE_IN_BALLOON,
                  KQPURCHASE_BOMB_PREPARING},
             Case{3, KQPURCHASE_ALL_ADD_ONE, KQPURCHASE_ALL_ADD_ONE_IN_BALLOON,
                  KQPURCHASE_15S_PREPARING},
             Case{4, KQPURCHASE_HERBAL_MEDICINE, KQPURCHASE_ONE_ELIMINATE,
                  KQPURCHASE_TWO_MOVES_PREPARING},
             Case{5, KQPURCHASE_ONE_ELIMINATE, KQPURCHASE_ONE_ELIMINATE,
                  KQPURCHASE_FIVE_MOVES_PREPARING},
             Case{-3, KQPURCHASE_ONE_ELIMINATE, KQPURCHASE_ONE_ELIMINATE,
                  KQPURCHASE_FIVE_MOVES_PREPARING},
         }) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FromItemTypeToPurchaseType(static_cast<KQITEM_TYPES>(c.value)), c.item);
        EXPECT_EQ(FromItemTypeToPurchaseTypeInBalloon(static_cast<KQITEM_TYPES>(c.value)),
                  c.balloonItem);
        EXPECT_EQ(FromBoostItemTypeToPurchaseType(static_cast<KQBOOST_ITEM_TYPES>(c.value)),
                  c.booster);
    }
}

}  // namespace
