/*
 * Pins down the board's basic values: the cell index with its conversions and order, the direction
 * bits with their turns and offsets, and the climber target rule. Most tests walk a table of cases
 * and print the failing input. Directions are bits (up 1, right 2, down 4, left 8), so a diagonal
 * is the sum of two, and y grows downwards.
 */
#include "Classes/Base/KQBaseDef.h"

#include <gtest/gtest.h>

#include <set>

#include "support/Data/JsonOf.h"
#include "support/Fatal.h"

using testing_support::JsonOf;

// x is the remainder and y the quotient of a division by 8: 13 gives (5, 1). C++ division
// truncates toward zero, so -11 gives (-3, -1), with both parts negative.
TEST(KQBaseDefTest, CellNumbersUseTheFixedWidthEight) {
    struct Case {
        int number;
        KQCELLINDEX index;
    };
    for (const Case& c : {Case{0, {0, 0}}, Case{13, {5, 1}}, Case{63, {7, 7}}, Case{-3, {-3, 0}},
                          Case{-11, {-3, -1}}}) {
        KQCELLINDEX index(c.number);
        EXPECT_EQ(index, c.index) << c.number;
    }
    EXPECT_EQ(KQCELLINDEX(), KQCELLINDEX::InvalidIndex);
    EXPECT_EQ(KQCELLINDEX::InvalidIndex, KQCELLINDEX(-100, -100));
}

// The order compares y * 8 + x, so (7, 0) is 7 and comes before (0, 1), which is 8. An index is
// not less than itself, as std::set requires.
TEST(KQBaseDefTest, IndexesOrderRowByRowWithWidthEight) {
    EXPECT_TRUE(KQCELLINDEX(7, 0) < KQCELLINDEX(0, 1));
    EXPECT_TRUE(KQCELLINDEX(0, 1) < KQCELLINDEX(1, 1));
    EXPECT_FALSE(KQCELLINDEX(1, 1) < KQCELLINDEX(1, 1));
    // Width 8 whatever the board: (8, 0) and (0, 1) are the same place in the order.
    std::set<KQCELLINDEX> indexes = {{8, 0}, {0, 1}, {2, 0}};
    EXPECT_EQ(indexes.size(), 2u);
    EXPECT_EQ(*indexes.begin(), KQCELLINDEX(2, 0));
}

// Diagonals, no direction and the unknown bit 16 all give (0, 0), so a caller cannot step
// diagonally through this conversion.
TEST(KQBaseDefTest, OnlySingleDirectionsGiveAnOffset) {
    struct Case {
        int dir;
        KQCELLINDEX offset;
    };
    for (const Case& c :
         {Case{1, {0, -1}}, Case{2, {1, 0}}, Case{4, {0, 1}}, Case{8, {-1, 0}}, Case{0, {0, 0}},
          Case{3, {0, 0}}, Case{6, {0, 0}}, Case{12, {0, 0}}, Case{16, {0, 0}}}) {
        EXPECT_EQ(KQCELLINDEX(static_cast<KQDIRECTION>(c.dir)), c.offset) << c.dir;
    }
}

TEST(KQBaseDefTest, JsonHoldsXAndY) {
    KQCELLINDEX index(3, 5);
    EXPECT_EQ(index.toJSON(), JsonOf(R"({"x": 3, "y": 5})"));
    EXPECT_EQ(KQCELLINDEX(JsonOf(R"({"x": -2, "y": 7})")), KQCELLINDEX(-2, 7));
    KQCELLINDEX parsed(1, 1);
    // Parsing null leaves the index as it was, rather than resetting it.
    parsed.Parse(JsonOf("null"));
    EXPECT_EQ(parsed, KQCELLINDEX(1, 1));
}

// The other axis must be 0 and the sign must match; the distance does not matter. The zero offset
// lies in no direction.
TEST(KQBaseDefTest, IsInDirectionTellsPureOffsets) {
    EXPECT_TRUE(KQCELLINDEX(3, 0).IsInDirection(KQDIRECTION_RIGHT));
    EXPECT_FALSE(KQCELLINDEX(3, 1).IsInDirection(KQDIRECTION_RIGHT));
    EXPECT_FALSE(KQCELLINDEX(0, 0).IsInDirection(KQDIRECTION_RIGHT));
    EXPECT_TRUE(KQCELLINDEX(0, -2).IsInDirection(KQDIRECTION_UP));
    EXPECT_FALSE(KQCELLINDEX(0, 2).IsInDirection(KQDIRECTION_UP));
    EXPECT_TRUE(KQCELLINDEX(0, 2).IsInDirection(KQDIRECTION_DOWN));
    EXPECT_TRUE(KQCELLINDEX(-1, 0).IsInDirection(KQDIRECTION_LEFT));
    EXPECT_FALSE(KQCELLINDEX(1, 0).IsInDirection(KQDIRECTION_LEFT));
}

// Even an offset that is itself diagonal may not be tested against a diagonal; callers must pass
// one of the four single directions.
TEST(KQBaseDefDeathTest, IsInDirectionOfADiagonalIsFatal) {
    EXPECT_FATAL(KQCELLINDEX(1, -1).IsInDirection(KQDIRECTION_UP_RIGHT), "Invalid direction");
    EXPECT_FATAL(KQCELLINDEX(1, -1).IsInDirection(KQDIRECTION_NONE), "Invalid direction");
}

// Turns work on single directions only and otherwise fall back to 1 (up). The inverse also handles
// diagonals, such as 3 (up and right) to 12 (down and left), but gives 0 for 5, which joins two
// opposite directions.
TEST(KQBaseDefTest, TurnsAndInversesFallBackOutsideTheirDirections) {
    struct Case {
        int dir;
        int clockwise;
        int anticlockwise;
        int inverse;
    };
    for (const Case& c : {Case{1, 2, 8, 4}, Case{2, 4, 1, 8}, Case{4, 8, 2, 1}, Case{8, 1, 4, 2},
                          Case{3, 1, 1, 12}, Case{12, 1, 1, 3}, Case{6, 1, 1, 9}, Case{9, 1, 1, 6},
                          Case{5, 1, 1, 0}, Case{0, 1, 1, 0}}) {
        KQDIRECTION dir = static_cast<KQDIRECTION>(c.dir);
        EXPECT_EQ(GetClockwiseDir(dir), c.clockwise) << c.dir;
        EXPECT_EQ(GetAnticlockwiseDir(dir), c.anticlockwise) << c.dir;
        EXPECT_EQ(GetInverseDir(dir), c.inverse) << c.dir;
    }
}

TEST(KQBaseDefTest, DirectionListsGoClockwiseFromUp) {
    EXPECT_EQ(Get4Directions(), (std::vector<KQDIRECTION>{KQDIRECTION_UP, KQDIRECTION_RIGHT,
                                                          KQDIRECTION_DOWN, KQDIRECTION_LEFT}));
    std::vector<KQDIRECTION> eight = Get8Directions();
    EXPECT_EQ(eight,
              (std::vector<KQDIRECTION>{
                  KQDIRECTION_UP, KQDIRECTION_UP_RIGHT, KQDIRECTION_RIGHT, KQDIRECTION_RIGHT_DOWN,
                  KQDIRECTION_DOWN, KQDIRECTION_DOWN_LEFT, KQDIRECTION_LEFT, KQDIRECTION_LEFT_UP}));
    // A copy: changing it leaves the next call's list alone.
    eight.clear();
    EXPECT_EQ(Get8Directions().size(), 8u);
}

// Types 1 to 6 are accepted by target 37; 0 and 7 check both ends of the range. A target equal to
// the piece's type, as in (3, 3), is not enough.
TEST(KQBaseDefTest, OnlyTheAnyNormalTargetTakesClimbingNormalPieces) {
    for (int type = 1; type <= 6; ++type) {
        EXPECT_TRUE(IsClimberTarget(37, type)) << type;
    }
    EXPECT_FALSE(IsClimberTarget(37, 0));
    EXPECT_FALSE(IsClimberTarget(37, 7));
    EXPECT_FALSE(IsClimberTarget(3, 3));
}
