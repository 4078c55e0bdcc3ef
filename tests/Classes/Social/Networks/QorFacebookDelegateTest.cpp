/*
 * Checks how the Facebook records are written to JSON and read back. The tests mostly compare
 * whole JSON values, so a missing, extra or renamed key makes them fail, and parsing is checked by
 * writing the parsed record out again.
 */
#include "Classes/Social/Networks/QorFacebookDelegate.h"

#include <gtest/gtest.h>

#include "support/Data/JsonOf.h"

namespace {

using testing_support::JsonOf;

TEST(QorFacebookDelegateTest, TheProfileWritesTheBasicKeysAndItsOwn) {
    QorSocialUserInfo profile;
    profile.m_strId = "7";
    profile.m_strName = "Ann Lee";
    profile.m_strPicUrl = "http://p/7";
    profile.m_bInstalled = true;
    profile.m_strFirstName = "Ann";
    profile.m_strLastName = "Lee";
    profile.m_strLink = "http://fb/7";
    profile.m_strGender = "female";
    profile.m_strLocale = "en_GB";
    profile.m_strEmail = "ann@example.org";
    // Holds the four basic keys together with the six that only the full profile has.
    const Json::Value expected = JsonOf(R"({"fb_id": "7", "name": "Ann Lee",
        "pic_url": "http://p/7", "installed": true, "fname": "Ann", "lname": "Lee",
        "link": "http://fb/7", "gender": "female", "locale": "en_GB",
        "email": "ann@example.org"})");
    EXPECT_EQ(profile.toJSON(), expected);

    QorSocialUserInfo read;
    read.Parse(expected);
    EXPECT_EQ(read.toJSON(), expected);
    // The basic record reads its own four keys of the same form.
    QorSocialBasicUserInfo basic;
    // Reads the full profile's JSON and must ignore the six keys it does not know.
    basic.Parse(expected);
    EXPECT_EQ(basic.toJSON(), JsonOf(R"({"fb_id": "7", "name": "Ann Lee",
        "pic_url": "http://p/7", "installed": true})"));
}

TEST(QorFacebookDelegateTest, MembersOfAnotherTypeReadAsEmptyAndANonObjectChangesNothing) {
    QorSocialUserInfo read;
    // Values are not converted: the number 7 does not become "7", and the text "true" does not
    // count as true. A wrong member does not stop the rest, so email is still read.
    read.Parse(JsonOf(R"({"fb_id": 7, "name": ["x"], "installed": "true", "email": "e"})"));
    EXPECT_EQ(read.m_strId, "");
    EXPECT_EQ(read.m_strName, "");
    EXPECT_FALSE(read.m_bInstalled);
    EXPECT_EQ(read.m_strEmail, "e");
    // Null, an array and a bare string are no objects; parsing them leaves the earlier email "e"
    // in place.
    for (const char* other : {"null", "[1]", "\"7\""}) {
        read.Parse(JsonOf(other));
        EXPECT_EQ(read.m_strEmail, "e") << other;
    }
}

TEST(QorFacebookDelegateTest, AnIncomingRequestKeepsItsFirstSixFields) {
    QorFacebookIncomingRequest request;
    request.m_strRequestId = "r1";
    request.m_strSenderId = "s1";
    request.m_strSenderName = "Sam";
    request.m_strMessage = "Have a heart";
    // The data is JSON held as text, so it is written as an escaped string and not as a nested
    // object.
    request.m_strData = R"({"type":"give heart"})";
    request.m_strCreateTime = "2024-01-02T03:04:05+0000";
    // Both receiver fields are filled so that the comparison below proves they are left out of the
    // JSON.
    request.m_strReceiverId = "me";
    request.m_strReceiverName = "Me";
    const Json::Value expected = JsonOf(R"({"request_id": "r1", "sender_id": "s1",
        "sender_name": "Sam", "msg": "Have a heart", "data": "{\"type\":\"give heart\"}",
        "create_time": "2024-01-02T03:04:05+0000"})");
    EXPECT_EQ(request.toJSON(), expected);

    QorFacebookIncomingRequest read;
    read.Parse(expected);
    EXPECT_EQ(read.toJSON(), expected);
    // The JSON has no receiver, so the field stays empty after the round trip.
    EXPECT_EQ(read.m_strReceiverId, "");
}

}  // namespace
