#pragma once
// The Google+ SDK's answers as the Java side hands them over. They are outside input: a text
// that does not parse gives an empty profile or list (one log line), a member missing or of
// another type reads as empty (false for "user_installed"), a list element that is not an
// object is logged and skipped.

#include <string>
#include <vector>

#include "Classes/Social/Networks/QorIGooglePlusDelegate.h"

QorGooglePlus_UserInfo ParseGooglePlusProfile(const std::string& json);
// The elements of a JSON array, in order.
std::vector<QorGooglePlus_UserInfo> ParseGooglePlusFriends(const std::string& json);
