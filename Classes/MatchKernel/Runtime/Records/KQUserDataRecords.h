#pragma once
// The nested records of the world progress record (KQUserData), each with its JSON object.
// Missing or mistyped keys read as 0, false or empty. Times are seconds since the Unix epoch.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQUserData;

// An in-level item: "iCount", "iLastUseTime".
struct ITEM_DATA : public IJsonSerializable {
    int32_t m_iCount = 0;
    int32_t m_iLastUseTime = 0;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
    // The larger count of the two; the last use time stays.
    void Merge(const ITEM_DATA& other);
};

// A pre-level boost: "iCount".
struct BOOST_ITEM_DATA : public IJsonSerializable {
    int32_t m_iCount = 0;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
    // The larger count of the two.
    void Merge(const BOOST_ITEM_DATA& other);
};

// How often a reward was granted: "iCount".
struct REWARD_DATA : public IJsonSerializable {
    int32_t m_iCount = 0;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
};

// The obstacle level the player stands at: three parts, each cleared with stars, or cleared
// at once by three helpers. "aMissionCleared", "iLastPlayedTime", "aLevelStars",
// "aHelpedUsers".
struct OBSTACLE_LEVEL_DATA : public IJsonSerializable {
    static constexpr size_t kHelpersNeeded = 3;

    std::array<bool, 3> m_aMissionCleared = {false, false, false};
    int32_t m_iLastPlayedTime = 0;
    std::array<int32_t, 3> m_aLevelStars = {0, 0, 0};
    std::vector<std::string> m_aHelpedUsers;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // All three parts are cleared.
    bool IsClearedForQuest() const;
    // Exactly three helpers are recorded.
    bool IsClearedForHelpUsers() const;
    // False with three helpers already or when the id is among them.
    bool AddHelpedUser(const std::string& socialUserId);
    // Parts not cleared, last played 0, no stars, no helpers.
    void DeactiveObstacleLevel();
    // Another copy of the same obstacle level: the other's helpers not yet here follow this
    // one's (up to three), stars the larger per part, cleared in either, the later play.
    void MergeWithObstacleData(const OBSTACLE_LEVEL_DATA& other);
};

// An unlimited-lives period: "m_iBeginTime" (0 = not running), "m_iExistTime" (seconds).
struct NO_HEART_MODE : public IJsonSerializable {
    int32_t m_iBeginTime = 0;
    int32_t m_iExistTime = 0;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // Starts a period of the seconds now, replacing a running one.
    void BeginNoHeartMode(int32_t seconds);
    bool IsInNoHeartMode() const;
    // 0 when no period runs.
    int32_t SecondsToEnd() const;
};

// When lives last ran out: "iLifeExhaustedCount", "iHappenLevel", "iHappenTime",
// "iLifeCostsCount" (lives lost since).
struct LIFE_EXHAUST_EVENT_DATA : public IJsonSerializable {
    int32_t m_iLifeExhaustedCount = 0;
    int32_t m_iHappenLevel = 0;
    int32_t m_iHappenTime = 0;
    int32_t m_iLifeCostsCount = 0;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // Counts one more exhaustion at the level, now, and restarts the lives-lost count.
    void RecordLifeExhausted(int32_t levelId);
};

// Today's mission level, an hour long: "m_iBeginTime", "m_bEnabled", "m_iLevelId".
struct DAILY_MISSION : public IJsonSerializable {
    static constexpr int32_t kSeconds = 3600;
    static constexpr int32_t kRewardId = 102;

    int32_t m_iBeginTime = 0;
    bool m_bEnabled = false;
    int32_t m_iLevelId = 0;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // Begins now, five levels past the record's current one, enabled when the level logic
    // can hold a mission there. A null record is logged and changes nothing.
    void InitDaily(const KQUserData* record);
    int32_t GetLeftSeconds() const;
    // Enabled, time left, and its reward still enabled in the reward logic.
    bool IsEnabled() const;
};

// The login reward of a push notification, three days long: "beginTime", "levelId",
// "executed".
struct PN_LOGIN_REWARD : public IJsonSerializable {
    static constexpr int32_t kSeconds = 259200;
    static constexpr int32_t kRewardId = 520;

    int32_t m_iBeginTime = 0;
    int32_t m_iLevelId = 0;
    bool m_bExecuted = false;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;

    // Begins now at the level the level logic names, not executed; false, logged and
    // unchanged, without a level logic.
    bool Initialize();
    int32_t GetLeftSeconds() const;
    // Time left, not executed, and its reward still enabled in the reward logic.
    bool IsEnabled() const;
};

// Plays of one daily event: "LastConsumedTime", "PlayTime".
struct DAILY_EVENT_RECORD : public IJsonSerializable {
    int32_t m_iLastConsumedTime = 0;
    int32_t m_iPlayTime = 0;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
};

// Daily-event id to its record; JSON members named by the id in decimal. Parse sets the
// members given and keeps ids that are absent.
struct DAILY_EVENTS : public IJsonSerializable {
    std::map<int32_t, DAILY_EVENT_RECORD> m_mapRecords;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
};

// Avatar frames owned, frame 0 always; JSON members named by the frame id in decimal.
struct AVATAR_FRAMES : public IJsonSerializable {
    AVATAR_FRAMES();

    std::map<int32_t, bool> m_mapFrames;

    Json::Value toJSON() const override;
    // Starts again from frame 0 owned, then sets each member's flag.
    void Parse(const Json::Value& value) override;
    // Owned in either copy.
    void Merge(const AVATAR_FRAMES& other);
};

// The player's balloon-event state, also exchanged with the event server. Parse sets only
// the fields whose key is an integer.
struct BALLOON_EVENT_RECORD : public IJsonSerializable {
    int32_t m_iLastPlayedTime = 0;
    int32_t m_iWeekId = 0;
    int32_t m_iPlus5CrystalCost = 0;
    int32_t m_iItemCrystalCost = 0;
    int32_t m_iPlayTimes = 0;
    int32_t m_iBuyPlayTimeCrystalCost = 0;
    int32_t m_iBalloonEventScore = 0;
    int32_t m_iRewarded = 0;
    int32_t m_iEverPlayed = 0;

    Json::Value toJSON() const override;
    void Parse(const Json::Value& value) override;
};
