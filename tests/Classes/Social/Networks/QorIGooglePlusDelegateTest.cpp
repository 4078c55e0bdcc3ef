/*
 * Checks that a user record survives a round trip through JSON and how its reader treats
 * unexpected input. The first test feeds one expected object to both toJSON and Parse, while the
 * second parses twice into the same record, so its state carries over between the calls.
 */
#include "Classes/Social/Networks/QorIGooglePlusDelegate.h"

#include <gtest/gtest.h>

#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JsonOf;

TEST(QorIGooglePlusDelegateTest, TheUserRecordWritesAndReadsItsSevenKeys) {
    QorGooglePlus_UserInfo user;
    user.m_strUserId = "gp12";
    user.m_strDisplayName = "Ann";
    user.m_strImage = "http://p/12";
    user.m_strEmail = "ann@example.org";
    user.m_strGender = "female";
    user.m_strLanguage = "en";
    user.m_bInstalled = true;
    const Json::Value expected = JsonOf(R"({"user_id": "gp12", "user_displayname": "Ann",
        "user_image": "http://p/12", "user_gender": "female", "user_language": "en",
        "user_email": "ann@example.org", "user_installed": true})");
    EXPECT_EQ(user.toJSON(), expected);

    testing_support::LogCapture log;
    QorGooglePlus_UserInfo read;
    read.Parse(expected);
    EXPECT_EQ(read.toJSON(), expected);
    EXPECT_EQ(log.lines(),
              (std::vector<testing_support::LogLine>{{0, "User photo url: http://p/12"}}));
}

TEST(QorIGooglePlusDelegateTest, MembersOfAnotherTypeReadAsEmptyAndANonObjectChangesNothing) {
    QorGooglePlus_UserInfo read;
    // The number 12 and the text "true" are not converted: the id reads as "" and the flag as
    // false, while the well-typed email still arrives.
    read.Parse(JsonOf(R"({"user_id": 12, "user_installed": "true", "user_email": "e"})"));
    EXPECT_EQ(read.m_strUserId, "");
    EXPECT_FALSE(read.m_bInstalled);
    EXPECT_EQ(read.m_strEmail, "e");
    read.Parse(JsonOf("[1]"));
    EXPECT_EQ(read.m_strEmail, "e");
}

}  // namespace
