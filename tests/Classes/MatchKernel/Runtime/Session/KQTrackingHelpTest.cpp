/*
 * Compares the results of four static helpers with fixed expectations: counts become range labels,
 * pack sizes become tiers, and long texts are shortened. Many inputs sit on the edge of a range,
 * so a comparison shifted by one fails here.
 */
#include "Classes/MatchKernel/Runtime/Session/KQTrackingHelp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RangeCase {
    int n;
    const char* label;
};

TEST(KQTrackingHelpTest, FriendCountsGetTheirRangeLabel) {
    // An upper bound belongs to its own range: 500 gives "300-500" and 501 gives "500+". Negative
    // counts share the label of zero.
    for (const RangeCase& c : {RangeCase{-3, "0"}, RangeCase{0, "0"}, RangeCase{1, "0-5"},
                               RangeCase{5, "0-5"}, RangeCase{7, "5-10"}, RangeCase{500, "300-500"},
                               RangeCase{501, "500+"}, RangeCase{600, "500+"}}) {
        EXPECT_EQ(KQTrackingHelp::getFriendNumArea(c.n), c.label) << c.n;
    }
}

TEST(KQTrackingHelpTest, CrystalCountsGetTheirRangeLabel) {
    for (const RangeCase& c : {RangeCase{0, "0"}, RangeCase{10, "0-10"}, RangeCase{11, "10-30"},
                               RangeCase{10000, "5000-10000"}, RangeCase{10001, "10000+"}}) {
        EXPECT_EQ(KQTrackingHelp::getCrystalNumArea(c.n), c.label) << c.n;
    }
}

TEST(KQTrackingHelpTest, OnlyTheSixPackSizesHaveATier) {
    const int sizes[] = {10, 50, 100, 300, 500, 1000};
    // Tiers count from 1, so tier 1 is sizes[0], 10 crystals, and tier 6 is 1000.
    for (int tier = 1; tier <= 6; ++tier) {
        EXPECT_EQ(KQTrackingHelp::getCrystalStoreTableTier(sizes[tier - 1]), tier);
    }
    for (const int other : {0, 9, 200, 1001, -10}) {
        EXPECT_EQ(KQTrackingHelp::getCrystalStoreTableTier(other), -1) << other;
    }
}

TEST(KQTrackingHelpTest, LongTextsKeepTheirLast31Characters) {
    const std::string forty =
        "abcdefghi"
        "0123456789012345678901234567890";
    ASSERT_EQ(forty.size(), 40u);
    // Dropping the first 9 of 40 characters leaves 31; a text of 32 already loses one.
    EXPECT_EQ(KQTrackingHelp::getLenMax32String(forty), forty.substr(9));
    EXPECT_EQ(KQTrackingHelp::getLenMax32String(std::string(32, 'x')), std::string(31, 'x'));
    EXPECT_EQ(KQTrackingHelp::getLenMax32String(std::string(31, 'y')), std::string(31, 'y'));
    EXPECT_EQ(KQTrackingHelp::getLenMax32String(""), "");
}

}  // namespace
