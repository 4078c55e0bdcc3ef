#pragma once
// The per-user social counters (GAMEDATA record 2), per social user id of the player: the
// friends invited and when, the invited friends that earned a reward, and the friends sent a
// heart, asked for a heart or asked for an unlock in the current half day (UTC). Changes
// are not saved by themselves; callers save.

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class IStore;

class KQSocialUserData : public IJsonSerializable, public JsonStreaming {
public:
    // Invitations older than this many seconds are dropped: 31 days.
    static constexpr int64_t kInviteLifetimeSeconds = 2678400;

    struct UserData {
        std::string m_strUserId;
        // The half-day key of the last reset; empty for a new entry.
        std::string m_strDate;
        // Invitations ever recorded; never decreased.
        int32_t m_iInviteCount = 0;
        std::vector<std::string> m_aInvites;
        std::vector<std::string> m_aRewards;
        std::vector<std::string> m_aDailyHeart;
        std::vector<std::string> m_aAskHeart;
        std::vector<std::string> m_aAskUnlock;
        // Unix time of each invitation, parallel to m_aInvites.
        std::vector<int64_t> m_aInviteTimes;
    };

    KQSocialUserData();
    ~KQSocialUserData() override = default;

    // Reads the stored counters (a damaged record is logged and read as far as it is sound)
    // and keeps the store (not owned). True.
    virtual bool Init(IStore* store);
    // Stores the counters; nothing without a store.
    void Save();

    // Makes the user's entry current (a new empty one when there is none), then UpdateDaily.
    virtual void SetCurrentUserId(const std::string& userId);
    // Removes the current entry and saves.
    virtual void ClearCurrentUser();
    // Empties the daily lists when the half day changed and drops invitations older than 31
    // days.
    void UpdateDaily();

    // Queries about the current user; 0 or false when none is current.
    int32_t GetInviteFriendCount() const;
    int32_t GetFriendDailySendHeartCount() const;
    int32_t GetFriendDailyAskHeartCount() const;
    bool IsFriendInvited(const std::string& id) const;
    bool IsFriendGotReward(const std::string& id) const;
    bool IsFriendDailySendHeart(const std::string& id) const;
    bool IsFriendDailyAskHeart(const std::string& id) const;
    bool IsFriendDailyAskUnlock(const std::string& id) const;

    // Changes of the current user's entry; nothing when none is current.
    void AddFriendInvite(const std::string& id);
    // Moves the first invitation of id (with its time) to the rewarded friends.
    void AddFriendReward(const std::string& id);
    void AddFriendDailySendHeart(const std::string& id);
    void AddFriendDailyAskHeart(const std::string& id);
    void AddFriendDailyAskUnlock(const std::string& id);

    Json::Value toJSON() const override;
    // Null leaves the record empty. What is not an object, an entry that is no object and a
    // list that is no list are logged; the entry is skipped, the list read as empty.
    void Parse(const Json::Value& value) override;

    // The half-day key of the Unix time: year, month padded with a space, day, "AM"/"PM".
    static std::string DateKeyOf(int64_t unixSeconds);

private:
    UserData* Current();
    const UserData* Current() const;

    int32_t m_iCurrentIndex = -1;
    IStore* m_pStore = nullptr;
    std::vector<UserData> m_aUsers;
};
