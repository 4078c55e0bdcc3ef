/*
 * Stateless helpers that turn Unix times into a date or a period number, test user ids by their
 * prefix and thin out long recipient lists.
 */
#include "KQNetworkHelpers.h"

#include <ctime>
#include <random>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Platform/KQPlatformUtil.h"

namespace {

constexpr unsigned long kFirstPeriodStart = 14400;
constexpr unsigned long kPeriodSeconds = 25200;

}  // namespace

std::string GenerateDateStrByTime(long seconds) {
    const std::time_t time = seconds;
    std::tm date{};
    gmtime_r(&time, &date);
    // tm_year counts from 1900 and tm_mon from 0, so time 0 gives "19700101".
    return FormatStr("%04d%02d%02d", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

bool IsGooglePlayerUser(const std::string& id) {
    return id.size() >= 2 && id[0] == 'g' && id[1] == 'p';
}

bool IsGooglePlayerUserOnIos(const std::string& id) {
    return IsGooglePlayerUser(id) && KQPlatformUtil::GetPlatform() == "ios";
}

int GetWeekIdSinceUnixTimestamp(long seconds) {
    const unsigned long time = static_cast<unsigned long>(seconds);
    if (time < kFirstPeriodStart) {
        return 0;
    }
    // 14400 to 39599 give 1, and 39600 gives 2.
    return static_cast<int>((time - kFirstPeriodStart) / kPeriodSeconds + 1);
}

bool ensureFriendsSentFacebookRequestValid(const std::vector<std::string>& in,
                                           std::vector<std::string>& out) {
    if (in.size() <= kMaxRequestRecipients) {
        out = in;
        return true;
    }
    std::mt19937 generator{std::random_device()()};
    std::uniform_int_distribution<size_t> draw(0, in.size() - 1);
    out.clear();
    for (const std::string& id : in) {
        if (out.size() == kMaxRequestRecipients) {
            break;
        }
        // Each id stays with a chance of 30 in in.size(): of 60 ids about half pass. The result
        // may therefore hold fewer than 30, and differs from call to call.
        if (draw(generator) < kMaxRequestRecipients) {
            out.push_back(id);
        }
    }
    return false;
}
