#pragma once
// Small text and time helpers of the online services.

#include <string>
#include <vector>

// The UTC calendar date of a Unix time as "YYYYMMDD".
std::string GenerateDateStrByTime(long seconds);
// Whether the user id is a Google+ account's: it starts with "gp".
bool IsGooglePlayerUser(const std::string& id);
// A Google+ account on an iOS device (never on Android).
bool IsGooglePlayerUserOnIos(const std::string& id);
// The number of the seven-hour period of a Unix time, counted from 14400 s after the epoch
// (1 from then on, 0 before).
int GetWeekIdSinceUnixTimestamp(long seconds);
// Limits the recipients of one social request to kMaxRequestRecipients: true, with in
// copied to out, when it has no more; else false, with a random thinning of in, in order
// and at most that long, in out.
constexpr int kMaxRequestRecipients = 30;
bool ensureFriendsSentFacebookRequestValid(const std::vector<std::string>& in,
                                           std::vector<std::string>& out);
