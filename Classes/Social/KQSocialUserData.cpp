/*
 * Keeps one entry per social user id of the player, with lists of friends and the times of the
 * invitations, and converts the entries to and from one JSON object. Init loads the record, then
 * SetCurrentUserId picks the entry that the queries and Add methods work on; loading comes first
 * because Parse rebuilds the array that the current index points into. Changes stay in memory
 * until Save, which among the changing methods only ClearCurrentUser calls itself. m_aInvites and
 * m_aInviteTimes are parallel, so an element added to or removed from one needs the same in the
 * other.
 */
#include "KQSocialUserData.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Classes/Base/IStore.h"
#include "Classes/Base/KQClock.h"
#include "Classes/Social/KQStoredJson.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// An empty list still gives a JSON array and not null.
Json::Value TextArray(const std::vector<std::string>& texts) {
    Json::Value array(Json::arrayValue);
    for (const std::string& text : texts) {
        array.append(text);
    }
    return array;
}

// A missing or null list reads as empty; another value is logged and read as empty too.
// Members of the wrong type are skipped.
std::vector<std::string> ReadTexts(const Json::Value& entry, const char* key, const char* name) {
    std::vector<std::string> texts;
    const Json::Value& list = entry[key];
    // The const lookup gives null for a missing key, and a loop over null runs zero times, so only
    // a value of another type needs the early return.
    if (!list.isNull() && !list.isArray()) {
        QorLog(2, "Invalid json value for KQSocialUserData::user::%s! Read as empty", name);
        return texts;
    }
    for (const Json::Value& text : list) {
        if (text.isString()) {
            texts.push_back(text.asString());
        }
    }
    return texts;
}

std::vector<int64_t> ReadTimes(const Json::Value& entry) {
    std::vector<int64_t> times;
    const Json::Value& list = entry["InviteFriendTimes"];
    if (!list.isNull() && !list.isArray()) {
        QorLog(2, "Invalid json value for KQSocialUserData::user::aInviteTimes! Read as empty");
        return times;
    }
    for (const Json::Value& time : list) {
        // An unreadable time becomes 0 and is not skipped, so that the later times keep their
        // positions.
        times.push_back(time.isInt64() ? time.asInt64() : 0);
    }
    return times;
}

}  // namespace

KQSocialUserData::KQSocialUserData() : JsonStreaming(this) {}

bool KQSocialUserData::Init(IStore* store) {
    m_pStore = store;
    Parse(ReadStoredJson(store, "KQSocialUserData"));
    return true;
}

void KQSocialUserData::Save() {
    if (m_pStore != nullptr) {
        m_pStore->Store(*this);
    }
}

// The entry is remembered as an index, because push_back may move the array and a kept pointer
// would dangle. Each id has one entry: with two users stored, an unknown id is appended and the
// index becomes 3 - 1 = 2.
void KQSocialUserData::SetCurrentUserId(const std::string& userId) {
    const auto found = std::find_if(m_aUsers.begin(), m_aUsers.end(), [&](const UserData& user) {
        return user.m_strUserId == userId;
    });
    if (found == m_aUsers.end()) {
        UserData user;
        user.m_strUserId = userId;
        m_aUsers.push_back(std::move(user));
        m_iCurrentIndex = static_cast<int32_t>(m_aUsers.size()) - 1;
    } else {
        m_iCurrentIndex = static_cast<int32_t>(found - m_aUsers.begin());
    }
    // An entry loaded from the store may date from an earlier half day, so it is brought up to
    // date before the first query.
    UpdateDaily();
}

void KQSocialUserData::ClearCurrentUser() {
    if (Current() == nullptr) {
        return;
    }
    m_aUsers.erase(m_aUsers.begin() + m_iCurrentIndex);
    // Without this the index would point at the entry that moved into the gap, or past the end.
    m_iCurrentIndex = -1;
    Save();
}

// The queries do not call this, so a half day that ends during a session goes unnoticed until the
// next call.
void KQSocialUserData::UpdateDaily() {
    UserData* user = Current();
    if (user == nullptr) {
        return;
    }
    const int64_t now = KQClock::Get().WallSeconds();
    const std::string key = DateKeyOf(now);
    // A new entry has an empty key, so it takes this branch too and gets its first key.
    if (key != user->m_strDate) {
        user->m_aDailyHeart.clear();
        user->m_aAskHeart.clear();
        user->m_aAskUnlock.clear();
        user->m_strDate = key;
    }
    size_t index = 0;
    while (index < user->m_aInviteTimes.size()) {
        // An invitation of exactly 2678400 seconds (31 * 86400) stays; one second more drops it.
        // m_iInviteCount is not lowered.
        if (now - user->m_aInviteTimes[index] > kInviteLifetimeSeconds) {
            // After the erase the next invitation stands at the same index, so only the other
            // branch advances.
            user->m_aInviteTimes.erase(user->m_aInviteTimes.begin() + static_cast<long>(index));
            user->m_aInvites.erase(user->m_aInvites.begin() + static_cast<long>(index));
        } else {
            ++index;
        }
    }
}

int32_t KQSocialUserData::GetInviteFriendCount() const {
    const UserData* user = Current();
    return user ? user->m_iInviteCount : 0;
}

// Counts list elements: a friend added twice in one half day counts twice, as the Add methods do
// not look for duplicates.
int32_t KQSocialUserData::GetFriendDailySendHeartCount() const {
    const UserData* user = Current();
    return user ? static_cast<int32_t>(user->m_aDailyHeart.size()) : 0;
}

int32_t KQSocialUserData::GetFriendDailyAskHeartCount() const {
    const UserData* user = Current();
    return user ? static_cast<int32_t>(user->m_aAskHeart.size()) : 0;
}

bool KQSocialUserData::IsFriendInvited(const std::string& id) const {
    const UserData* user = Current();
    return user && Contains(user->m_aInvites, id);
}

bool KQSocialUserData::IsFriendGotReward(const std::string& id) const {
    const UserData* user = Current();
    return user && Contains(user->m_aRewards, id);
}

bool KQSocialUserData::IsFriendDailySendHeart(const std::string& id) const {
    const UserData* user = Current();
    return user && Contains(user->m_aDailyHeart, id);
}

bool KQSocialUserData::IsFriendDailyAskHeart(const std::string& id) const {
    const UserData* user = Current();
    return user && Contains(user->m_aAskHeart, id);
}

bool KQSocialUserData::IsFriendDailyAskUnlock(const std::string& id) const {
    const UserData* user = Current();
    return user && Contains(user->m_aAskUnlock, id);
}

void KQSocialUserData::AddFriendInvite(const std::string& id) {
    if (UserData* user = Current()) {
        user->m_aInvites.push_back(id);
        // Pushed along with the id, which keeps the two lists equally long.
        user->m_aInviteTimes.push_back(KQClock::Get().WallSeconds());
        ++user->m_iInviteCount;
    }
}

void KQSocialUserData::AddFriendReward(const std::string& id) {
    UserData* user = Current();
    if (user == nullptr) {
        return;
    }
    const auto invited = std::find(user->m_aInvites.begin(), user->m_aInvites.end(), id);
    if (invited != user->m_aInvites.end()) {
        // The position is taken before the erase, which invalidates the iterator, and then finds
        // the matching time.
        const auto position = invited - user->m_aInvites.begin();
        user->m_aInvites.erase(invited);
        user->m_aInviteTimes.erase(user->m_aInviteTimes.begin() + position);
    }
    // The reward is recorded even when the id has no invitation, for example because UpdateDaily
    // dropped it.
    user->m_aRewards.push_back(id);
}

void KQSocialUserData::AddFriendDailySendHeart(const std::string& id) {
    if (UserData* user = Current()) {
        user->m_aDailyHeart.push_back(id);
    }
}

void KQSocialUserData::AddFriendDailyAskHeart(const std::string& id) {
    if (UserData* user = Current()) {
        user->m_aAskHeart.push_back(id);
    }
}

void KQSocialUserData::AddFriendDailyAskUnlock(const std::string& id) {
    if (UserData* user = Current()) {
        user->m_aAskUnlock.push_back(id);
    }
}

Json::Value KQSocialUserData::toJSON() const {
    Json::Value root(Json::objectValue);
    for (const UserData& user : m_aUsers) {
        Json::Value entry(Json::objectValue);
        entry["InviteFriend"] = TextArray(user.m_aInvites);
        Json::Value times(Json::arrayValue);
        for (const int64_t time : user.m_aInviteTimes) {
            // The cast picks the 64-bit constructor of Json::Value where int64_t and Json::Int64
            // are different types.
            times.append(static_cast<Json::Int64>(time));
        }
        entry["InviteFriendTimes"] = times;
        entry["RewardFriend"] = TextArray(user.m_aRewards);
        entry["DailySendHeartFriend"] = TextArray(user.m_aDailyHeart);
        entry["DailyAskHeartFriend"] = TextArray(user.m_aAskHeart);
        entry["DailyAskUnlockFriend"] = TextArray(user.m_aAskUnlock);
        entry["Date"] = user.m_strDate;
        entry["InviteFriendCount"] = user.m_iInviteCount;
        // The user id is stored only as the member name; Parse takes it back from there.
        root[user.m_strUserId] = entry;
    }
    return root;
}

void KQSocialUserData::Parse(const Json::Value& value) {
    m_aUsers.clear();
    if (value.isNull()) {
        return;
    }
    if (!value.isObject()) {
        QorLog(2, "Invalid json value for KQSocialUserData! The social counters start empty");
        return;
    }
    for (const std::string& userId : value.getMemberNames()) {
        const Json::Value& entry = value[userId];
        if (!entry.isObject()) {
            QorLog(2, "Invalid json value for KQSocialUserData::user! Entry %s skipped",
                   userId.c_str());
            continue;
        }
        UserData user;
        user.m_strUserId = userId;
        user.m_aInvites = ReadTexts(entry, "InviteFriend", "aInvites");
        // With three invitations and one stored time, the resize below adds two zeros. UpdateDaily
        // sees those as far older than 31 days and drops them with their invitations. Surplus
        // times are cut off.
        user.m_aInviteTimes = ReadTimes(entry);
        user.m_aRewards = ReadTexts(entry, "RewardFriend", "aRewards");
        user.m_aDailyHeart = ReadTexts(entry, "DailySendHeartFriend", "aDailyHeart");
        user.m_aAskHeart = ReadTexts(entry, "DailyAskHeartFriend", "aAskHeart");
        user.m_aAskUnlock = ReadTexts(entry, "DailyAskUnlockFriend", "aAskUnlock");
        user.m_strDate = entry["Date"].isString() ? entry["Date"].asString() : std::string();
        user.m_iInviteCount =
            entry["InviteFriendCount"].isInt() ? entry["InviteFriendCount"].asInt() : 0;
        // The times are kept as long as the invitations they belong to.
        user.m_aInviteTimes.resize(user.m_aInvites.size(), 0);
        m_aUsers.push_back(std::move(user));
    }
}

// Time 0 gives "1970 101AM" and time 43200 gives "1970 101PM". The key is only compared for
// equality, but stored entries hold it, so another format would empty their daily lists at the
// next UpdateDaily.
std::string KQSocialUserData::DateKeyOf(int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm fields{};
    // UTC keeps the change of the half day independent of the device's time zone.
    gmtime_r(&time, &fields);
    char key[32];
    std::snprintf(key, sizeof(key), "%04d%2d%02d%s", fields.tm_year + 1900, fields.tm_mon + 1,
                  fields.tm_mday, fields.tm_hour < 12 ? "AM" : "PM");
    return key;
}

// The range check turns the index -1 into null, which callers take as no current user. The pointer
// holds only until m_aUsers changes.
KQSocialUserData::UserData* KQSocialUserData::Current() {
    return m_iCurrentIndex >= 0 && m_iCurrentIndex < static_cast<int32_t>(m_aUsers.size())
               ? &m_aUsers[static_cast<size_t>(m_iCurrentIndex)]
               : nullptr;
}

const KQSocialUserData::UserData* KQSocialUserData::Current() const {
    return m_iCurrentIndex >= 0 && m_iCurrentIndex < static_cast<int32_t>(m_aUsers.size())
               ? &m_aUsers[static_cast<size_t>(m_iCurrentIndex)]
               : nullptr;
}
