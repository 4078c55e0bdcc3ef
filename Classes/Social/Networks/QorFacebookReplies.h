#pragma once
// The Facebook SDK's answers as the Java side hands them over: JSON texts of the Graph API.
// They are outside input: a text that is not the expected object, or whose "data" is not an
// array, is refused (false, out untouched, one log line); a member that is missing or not a
// string reads as empty text, an element that is not an object is logged and skipped.

#include <string>
#include <vector>

#include "Classes/Social/Networks/QorFacebookDelegate.h"

bool ParseFacebookProfile(const std::string& json, QorSocialUserInfo& out);
bool ParseFacebookFriends(const std::string& json, std::vector<QorSocialBasicUserInfo>& out);
bool ParseFacebookInvitableFriends(const std::string& json,
                                   std::vector<QorFacebookInviteInfo>& out);
bool ParseFacebookRequests(const std::string& json, std::vector<QorFacebookIncomingRequest>& out);
