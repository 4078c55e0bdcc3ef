/*
 * Checks the two lookups between ad channel names and their numeric ids, in both directions.
 * Unknown input gives QOR_AD_CHANNEL_INVALID for a name and a null pointer for a number.
 */
#include "libQorSDK/core/ads/QorAdChannelId.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

TEST(QorAdChannelIdTest, NamesAndNumbersMapBothWays) {
    struct Case {
        const char* name;
        QOR_AD_CHANNEL id;
    };
    for (const Case& c : {Case{"channel_admob", QOR_AD_CHANNEL_ADMOB},
                          Case{"channel_chartboost", QOR_AD_CHANNEL_CHARTBOOST}}) {
        EXPECT_EQ(QorGetAdChannelIDByChannelName(c.name), c.id) << c.name;
        EXPECT_STREQ(QorGetAdChannelNameByChannelID(c.id), c.name);
    }
}

TEST(QorAdChannelIdTest, OtherNamesAreInvalidAndOtherNumbersHaveNoName) {
    // The list type is spelled out because nullptr among string literals would stop it from being
    // deduced. Matching is exact, so a capital letter or a trailing space is enough to fail.
    for (const char* name : std::initializer_list<const char*>{"channel_applovin", "Channel_admob",
                                                               "channel_admob ", "", nullptr}) {
        EXPECT_EQ(QorGetAdChannelIDByChannelName(name), QOR_AD_CHANNEL_INVALID)
            << (name ? name : "null");
    }
    for (int id : {-1, 2, 3, 1000}) {
        EXPECT_EQ(QorGetAdChannelNameByChannelID(id), nullptr) << id;
    }
}

}  // namespace
