/*
 * Checks the small network helpers on plain values: dates and periods from Unix seconds, the
 * Google id prefix, and the limit on request recipients. No server or shared setup is needed.
 */
#include "Classes/Network/KQNetworkHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(KQNetworkHelpersTest, DatesAndPeriodsOfUnixTimes) {
    EXPECT_EQ(GenerateDateStrByTime(0), "19700101");
    EXPECT_EQ(GenerateDateStrByTime(86400), "19700102");
    // 951782400 is 11016 whole days, which lands on the leap day of 2000.
    EXPECT_EQ(GenerateDateStrByTime(951782400), "20000229");
    // Each change of period is tested one second before and exactly on it. From 14400 to 39600 is
    // 25200 seconds, or seven hours.
    const struct {
        long seconds;
        int period;
    } periods[] = {{0, 0}, {14399, 0}, {14400, 1}, {39599, 1}, {39600, 2}};
    for (const auto& p : periods) {
        EXPECT_EQ(GetWeekIdSinceUnixTimestamp(p.seconds), p.period) << p.seconds;
    }
}

TEST(KQNetworkHelpersTest, GooglePlusIdsStartWithGp) {
    EXPECT_FALSE(IsGooglePlayerUser("g"));
    EXPECT_FALSE(IsGooglePlayerUser(""));
    EXPECT_FALSE(IsGooglePlayerUser("Gp1"));
    EXPECT_TRUE(IsGooglePlayerUser("gp"));
    EXPECT_TRUE(IsGooglePlayerUser("gpx1"));
    EXPECT_FALSE(IsGooglePlayerUserOnIos("gpx1"));
}

TEST(KQNetworkHelpersTest, RequestRecipientsAreThinnedToThirtyInOrder) {
    std::vector<std::string> thirty;
    // Three-digit numbers keep the ids in text order, which is_sorted and includes rely on below.
    for (int i = 0; i < kMaxRequestRecipients; ++i) {
        thirty.push_back("id" + std::to_string(100 + i));
    }
    std::vector<std::string> out;
    EXPECT_TRUE(ensureFriendsSentFacebookRequestValid(thirty, out));
    EXPECT_EQ(out, thirty);

    std::vector<std::string> many = thirty;
    for (int i = 0; i < 200; ++i) {
        many.push_back("id" + std::to_string(200 + i));
    }
    // From the second round on, out still holds the previous result, so a call that only appended
    // would break the limit.
    for (int round = 0; round < 20; ++round) {
        EXPECT_FALSE(ensureFriendsSentFacebookRequestValid(many, out));
        EXPECT_LE(out.size(), static_cast<size_t>(kMaxRequestRecipients));
        EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
        EXPECT_TRUE(std::includes(many.begin(), many.end(), out.begin(), out.end()));
    }
}

}  // namespace
