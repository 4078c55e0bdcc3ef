/*
 * Turns the nested records of KQUserData into JSON and back, and holds the rules that work on
 * them: merging two copies, starting timed periods and telling whether they still run. Each toJSON
 * writes the same keys its Parse reads, so the two have to change together. Times are taken from
 * the wall clock through Now. The daily mission and the login reward also consult the level and
 * reward logic of the running game, and count as disabled when the reward logic can't be reached.
 */
#include "KQUserDataRecords.h"

#include <algorithm>
#include <limits>

#include "Classes/Base/KQClock.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataJson.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

int32_t Now() {
    // Narrowed to 32 bits to match the stored time fields it is compared with and assigned to.
    return static_cast<int32_t>(KQClock::Get().WallSeconds());
}

// Every integer key of a record set only when it is a JSON integer.
void ReadIntWhenGiven(const Json::Value& value, const char* key, int32_t& field) {
    const Json::Value& member = KQUserDataMember(value, key);
    // isInt also refuses numbers outside the 32-bit range, so asInt can't fail here; the field
    // then keeps the value it had.
    if (member.isInt()) {
        field = member.asInt();
    }
}

// Seconds from now to the end of a period; in 64 bits, since a stored begin may be anything.
int32_t SecondsLeft(int32_t begin, int32_t length) {
    // Begin 1000 and length 3600 at time 2000 leave 2600 seconds; at time 5000 the result is -400,
    // so callers test for at least 1 and not for non-zero. A begin near the lowest 32-bit value
    // would drop below the range, hence the clamp.
    const int64_t left = static_cast<int64_t>(begin) + length - Now();
    return static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::shared_ptr<KQLevelLogic> RuntimeLevelLogic() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    // Null when there is no runtime, so callers test the result before using it.
    return runtime ? runtime->GetLevelLogic() : nullptr;
}

// A timed feature's reward may still be granted; false, logged, without a reward logic.
bool IsRewardEnabled(int32_t rewardId, const char* caller) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    // The shared pointers keep the runtime and the logic alive until the question below is
    // answered.
    const std::shared_ptr<KQRewardLogic> logic = runtime ? runtime->GetRewardLogic() : nullptr;
    if (!logic) {
        QorLog(2, "%s, no reward logic to ask for reward %d", caller, rewardId);
        return false;
    }
    return logic->IsRewardEnabled(rewardId);
}

}  // namespace

Json::Value ITEM_DATA::toJSON() const {
    Json::Value value(Json::objectValue);
    // The key names are the stored format: under a renamed key, data written earlier would read as
    // 0.
    value["iCount"] = m_iCount;
    value["iLastUseTime"] = m_iLastUseTime;
    return value;
}

void ITEM_DATA::Parse(const Json::Value& value) {
    m_iCount = KQUserDataInt(value, "iCount");
    m_iLastUseTime = KQUserDataInt(value, "iLastUseTime");
}

Json::Value BOOST_ITEM_DATA::toJSON() const {
    Json::Value value(Json::objectValue);
    value["iCount"] = m_iCount;
    return value;
}

void BOOST_ITEM_DATA::Parse(const Json::Value& value) {
    m_iCount = KQUserDataInt(value, "iCount");
}

void ITEM_DATA::Merge(const ITEM_DATA& other) {
    // Takes the maximum, not the sum, so merging the same copy again changes nothing: 3 and 5 give
    // 5, never 8.
    m_iCount = std::max(m_iCount, other.m_iCount);
}

void BOOST_ITEM_DATA::Merge(const BOOST_ITEM_DATA& other) {
    m_iCount = std::max(m_iCount, other.m_iCount);
}

Json::Value REWARD_DATA::toJSON() const {
    Json::Value value(Json::objectValue);
    value["iCount"] = m_iCount;
    return value;
}

void REWARD_DATA::Parse(const Json::Value& value) {
    m_iCount = KQUserDataInt(value, "iCount");
}

Json::Value OBSTACLE_LEVEL_DATA::toJSON() const {
    Json::Value value(Json::objectValue);
    // An object value keeps its members in a map, so this reference stays valid while the later
    // keys are added.
    Json::Value& cleared = value["aMissionCleared"] = Json::Value(Json::arrayValue);
    Json::Value& stars = value["aLevelStars"] = Json::Value(Json::arrayValue);
    // One loop fills both arrays, so the same index means the same part in each.
    for (size_t part = 0; part < m_aMissionCleared.size(); ++part) {
        cleared.append(m_aMissionCleared[part]);
        stars.append(m_aLevelStars[part]);
    }
    value["iLastPlayedTime"] = m_iLastPlayedTime;
    Json::Value& helpers = value["aHelpedUsers"] = Json::Value(Json::arrayValue);
    for (const std::string& helper : m_aHelpedUsers) {
        helpers.append(helper);
    }
    return value;
}

void OBSTACLE_LEVEL_DATA::Parse(const Json::Value& value) {
    const Json::Value& cleared = KQUserDataMember(value, "aMissionCleared");
    // Runs over the three parts and not over the input, so surplus elements are ignored and absent
    // ones become false.
    for (Json::ArrayIndex part = 0; part < m_aMissionCleared.size(); ++part) {
        m_aMissionCleared[part] = KQUserDataElementBool(cleared, part);
    }
    const Json::Value& stars = KQUserDataMember(value, "aLevelStars");
    // Without an array the stars stay as they are, which is 0 in a fresh record; the cleared flags
    // above are overwritten in either case.
    if (stars.isArray()) {
        for (Json::ArrayIndex part = 0; part < m_aLevelStars.size(); ++part) {
            m_aLevelStars[part] = KQUserDataElementInt(stars, part);
        }
    }
    m_iLastPlayedTime = KQUserDataInt(value, "iLastPlayedTime");
    const Json::Value& helpers = KQUserDataMember(value, "aHelpedUsers");
    if (helpers.isArray()) {
        // Emptied first, so parsing into a used record replaces its helpers instead of adding to
        // them.
        m_aHelpedUsers.clear();
        for (const Json::Value& helper : helpers) {
            // More than three would never clear the level: keep the first three texts.
            if (helper.isString() && m_aHelpedUsers.size() < kHelpersNeeded) {
                m_aHelpedUsers.push_back(helper.asString());
            }
        }
    }
}

bool OBSTACLE_LEVEL_DATA::IsClearedForQuest() const {
    return std::all_of(m_aMissionCleared.begin(), m_aMissionCleared.end(),
                       [](bool cleared) { return cleared; });
}

bool OBSTACLE_LEVEL_DATA::IsClearedForHelpUsers() const {
    // Testing for equality is enough because both Parse and AddHelpedUser stop at kHelpersNeeded.
    return m_aHelpedUsers.size() == kHelpersNeeded;
}

bool OBSTACLE_LEVEL_DATA::AddHelpedUser(const std::string& socialUserId) {
    // With helpers A and B, adding B again is refused, C is taken, and a fourth id is refused.
    // True therefore means the list grew, which lets KQUserData::AddObstacleLevelHelpUser announce
    // the ready level once, on the third helper.
    if (m_aHelpedUsers.size() >= kHelpersNeeded ||
        std::find(m_aHelpedUsers.begin(), m_aHelpedUsers.end(), socialUserId) !=
            m_aHelpedUsers.end()) {
        return false;
    }
    m_aHelpedUsers.push_back(socialUserId);
    return true;
}

void OBSTACLE_LEVEL_DATA::DeactiveObstacleLevel() {
    m_aMissionCleared = {false, false, false};
    // A last play at 0 also ends the wait between parts, since the elapsed time is then far above
    // the wait.
    m_iLastPlayedTime = 0;
    m_aLevelStars = {0, 0, 0};
    m_aHelpedUsers.clear();
}

void OBSTACLE_LEVEL_DATA::MergeWithObstacleData(const OBSTACLE_LEVEL_DATA& other) {
    for (const std::string& helper : other.m_aHelpedUsers) {
        // The result is ignored on purpose of the rule in AddHelpedUser: known ids and those
        // beyond three drop out. A, B merged with B, C, D gives A, B, C.
        AddHelpedUser(helper);
    }
    for (size_t part = 0; part < m_aLevelStars.size(); ++part) {
        // Each part is merged by itself: stars 1, 0, 2 and 2, 0, 1 become 2, 0, 2.
        m_aLevelStars[part] = std::max(m_aLevelStars[part], other.m_aLevelStars[part]);
        m_aMissionCleared[part] = m_aMissionCleared[part] || other.m_aMissionCleared[part];
    }
    // The later play keeps the longer remaining wait, so a merge can't shorten it.
    m_iLastPlayedTime = std::max(m_iLastPlayedTime, other.m_iLastPlayedTime);
}

Json::Value NO_HEART_MODE::toJSON() const {
    Json::Value value(Json::objectValue);
    value["m_iBeginTime"] = m_iBeginTime;
    value["m_iExistTime"] = m_iExistTime;
    return value;
}

void NO_HEART_MODE::Parse(const Json::Value& value) {
    m_iBeginTime = KQUserDataInt(value, "m_iBeginTime");
    m_iExistTime = KQUserDataInt(value, "m_iExistTime");
}

void NO_HEART_MODE::BeginNoHeartMode(int32_t seconds) {
    // Time left of a running period is dropped, not added: starting 1800 seconds with 600 left
    // gives 1800, not 2400.
    m_iBeginTime = Now();
    m_iExistTime = seconds;
}

bool NO_HEART_MODE::IsInNoHeartMode() const {
    // The end is exclusive: begun at 1000 for 1800 seconds, the period still runs at 2799 and is
    // over at 2800.
    return m_iBeginTime != 0 && Now() - m_iBeginTime < m_iExistTime;
}

int32_t NO_HEART_MODE::SecondsToEnd() const {
    // Begun at 1000 for 1800 seconds, the period has 300 seconds left at 2500.
    return IsInNoHeartMode() ? m_iExistTime - (Now() - m_iBeginTime) : 0;
}

Json::Value LIFE_EXHAUST_EVENT_DATA::toJSON() const {
    Json::Value value(Json::objectValue);
    value["iLifeExhaustedCount"] = m_iLifeExhaustedCount;
    value["iHappenLevel"] = m_iHappenLevel;
    value["iHappenTime"] = m_iHappenTime;
    value["iLifeCostsCount"] = m_iLifeCostsCount;
    return value;
}

void LIFE_EXHAUST_EVENT_DATA::Parse(const Json::Value& value) {
    m_iLifeExhaustedCount = KQUserDataInt(value, "iLifeExhaustedCount");
    m_iHappenLevel = KQUserDataInt(value, "iHappenLevel");
    m_iHappenTime = KQUserDataInt(value, "iHappenTime");
    m_iLifeCostsCount = KQUserDataInt(value, "iLifeCostsCount");
}

void LIFE_EXHAUST_EVENT_DATA::RecordLifeExhausted(int32_t levelId) {
    // The count adds up over all exhaustions, while level and time describe just the latest one.
    ++m_iLifeExhaustedCount;
    m_iHappenLevel = levelId;
    m_iHappenTime = Now();
    m_iLifeCostsCount = 0;
}

Json::Value DAILY_MISSION::toJSON() const {
    Json::Value value(Json::objectValue);
    value["m_iBeginTime"] = m_iBeginTime;
    value["m_bEnabled"] = m_bEnabled;
    value["m_iLevelId"] = m_iLevelId;
    return value;
}

void DAILY_MISSION::Parse(const Json::Value& value) {
    m_iBeginTime = KQUserDataInt(value, "m_iBeginTime");
    m_bEnabled = KQUserDataBool(value, "m_bEnabled");
    m_iLevelId = KQUserDataInt(value, "m_iLevelId");
}

void DAILY_MISSION::InitDaily(const KQUserData* record) {
    if (record == nullptr) {
        QorLog(2, "%s, Failed to init daily mission for no valid userdata!", "InitDaily");
        return;
    }
    const std::shared_ptr<KQLevelLogic> levelLogic = RuntimeLevelLogic();
    m_iBeginTime = Now();
    // At current level 40 the mission is on level 45. The id has to be set before the next line,
    // which asks the level logic about it.
    m_iLevelId = record->GetCurrentLevel() + 5;
    // Without a level logic the mission still gets its new begin and level but stays disabled, so
    // an earlier mission doesn't live on.
    m_bEnabled = levelLogic && levelLogic->CanGenerateDailyMissionOnLevel(m_iLevelId);
    if (!levelLogic) {
        QorLog(2, "InitDaily, no level logic; the daily mission is disabled");
    }
}

int32_t DAILY_MISSION::GetLeftSeconds() const {
    // Goes negative once the hour is over and isn't raised to 0.
    return SecondsLeft(m_iBeginTime, kSeconds);
}

bool DAILY_MISSION::IsEnabled() const {
    // The reward logic comes last, so it is asked, and its absence logged, just for a mission that
    // is enabled and still has time.
    return m_bEnabled && GetLeftSeconds() >= 1 && IsRewardEnabled(kRewardId, "DAILY_MISSION");
}

Json::Value PN_LOGIN_REWARD::toJSON() const {
    Json::Value value(Json::objectValue);
    value["beginTime"] = m_iBeginTime;
    value["levelId"] = m_iLevelId;
    value["executed"] = m_bExecuted;
    return value;
}

void PN_LOGIN_REWARD::Parse(const Json::Value& value) {
    m_iBeginTime = KQUserDataInt(value, "beginTime");
    m_iLevelId = KQUserDataInt(value, "levelId");
    m_bExecuted = KQUserDataBool(value, "executed");
}

bool PN_LOGIN_REWARD::Initialize() {
    // Fetched before a field is written, so a failure leaves the earlier reward whole; InitDaily
    // differs and overwrites its mission even then.
    const std::shared_ptr<KQLevelLogic> levelLogic = RuntimeLevelLogic();
    if (!levelLogic) {
        QorLog(2, "PN_LOGIN_REWARD::Initialize, no level logic to take the reward's level from");
        return false;
    }
    m_iBeginTime = Now();
    m_iLevelId = levelLogic->GetPnLoginRewardLevelId();
    m_bExecuted = false;
    return true;
}

int32_t PN_LOGIN_REWARD::GetLeftSeconds() const {
    return SecondsLeft(m_iBeginTime, kSeconds);
}

bool PN_LOGIN_REWARD::IsEnabled() const {
    // A reward that was never initialized begins at 0, which puts its end far in the past, so it
    // is not enabled.
    return GetLeftSeconds() >= 1 && !m_bExecuted && IsRewardEnabled(kRewardId, "PN_LOGIN_REWARD");
}

Json::Value DAILY_EVENT_RECORD::toJSON() const {
    Json::Value value(Json::objectValue);
    value["LastConsumedTime"] = m_iLastConsumedTime;
    value["PlayTime"] = m_iPlayTime;
    return value;
}

void DAILY_EVENT_RECORD::Parse(const Json::Value& value) {
    m_iLastConsumedTime = KQUserDataInt(value, "LastConsumedTime");
    m_iPlayTime = KQUserDataInt(value, "PlayTime");
}

Json::Value DAILY_EVENTS::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const auto& [id, record] : m_mapRecords) {
        value[std::to_string(id)] = record.toJSON();
    }
    return value;
}

void DAILY_EVENTS::Parse(const Json::Value& value) {
    // Listing member names needs an object, so other input is turned away first and the records
    // stay as they are.
    if (!value.isObject()) {
        return;
    }
    for (const std::string& name : value.getMemberNames()) {
        int32_t id = 0;
        if (!KQUserDataParseId(name, id)) {
            QorLog(2, "DAILY_EVENTS::Parse, skipping the member that is not an id");
            // One bad name costs just that member; the others are still read.
            continue;
        }
        // Creates the record when the id is new. Holding ids 3 and 7 and given only 7, the map
        // keeps 3 and overwrites both fields of 7.
        m_mapRecords[id].Parse(value[name]);
    }
}

AVATAR_FRAMES::AVATAR_FRAMES() : m_mapFrames{{0, true}} {}

Json::Value AVATAR_FRAMES::toJSON() const {
    Json::Value value(Json::objectValue);
    for (const auto& [id, owned] : m_mapFrames) {
        value[std::to_string(id)] = owned;
    }
    return value;
}

void AVATAR_FRAMES::Parse(const Json::Value& value) {
    // Reset before the type check, so input that is no object also leaves frame 0 alone in the
    // map.
    m_mapFrames = {{0, true}};
    if (!value.isObject()) {
        return;
    }
    for (const std::string& name : value.getMemberNames()) {
        int32_t id = 0;
        if (!KQUserDataParseId(name, id)) {
            QorLog(2, "AVATAR_FRAMES::Parse, skipping the member that is not an id");
            continue;
        }
        m_mapFrames[id] = KQUserDataBool(value, name.c_str());
    }
}

void AVATAR_FRAMES::Merge(const AVATAR_FRAMES& other) {
    for (const auto& [id, owned] : other.m_mapFrames) {
        // Indexing adds a missing id as false before the flags are combined: an owned frame 5 from
        // the other copy becomes owned here, and a frame owned here stays owned.
        m_mapFrames[id] = m_mapFrames[id] || owned;
    }
}

Json::Value BALLOON_EVENT_RECORD::toJSON() const {
    Json::Value value(Json::objectValue);
    value["iLastPlayedTime"] = m_iLastPlayedTime;
    value["iWeekId"] = m_iWeekId;
    value["iPlus5CrystalCost"] = m_iPlus5CrystalCost;
    value["iItemCrystalCost"] = m_iItemCrystalCost;
    value["iPlayTimes"] = m_iPlayTimes;
    value["iBuyPlayTimeCrystalCost"] = m_iBuyPlayTimeCrystalCost;
    value["iBalloonEventScore"] = m_iBalloonEventScore;
    value["iRewarded"] = m_iRewarded;
    value["iEverPlayed"] = m_iEverPlayed;
    return value;
}

void BALLOON_EVENT_RECORD::Parse(const Json::Value& value) {
    // An object holding only iPlayTimes changes that field and leaves the other eight. A field
    // added to the record needs a line here and one in toJSON.
    ReadIntWhenGiven(value, "iLastPlayedTime", m_iLastPlayedTime);
    ReadIntWhenGiven(value, "iWeekId", m_iWeekId);
    ReadIntWhenGiven(value, "iPlus5CrystalCost", m_iPlus5CrystalCost);
    ReadIntWhenGiven(value, "iItemCrystalCost", m_iItemCrystalCost);
    ReadIntWhenGiven(value, "iPlayTimes", m_iPlayTimes);
    ReadIntWhenGiven(value, "iBuyPlayTimeCrystalCost", m_iBuyPlayTimeCrystalCost);
    ReadIntWhenGiven(value, "iBalloonEventScore", m_iBalloonEventScore);
    // A JSON true is not an integer, so it would leave this field and the next unchanged.
    ReadIntWhenGiven(value, "iRewarded", m_iRewarded);
    ReadIntWhenGiven(value, "iEverPlayed", m_iEverPlayed);
}
