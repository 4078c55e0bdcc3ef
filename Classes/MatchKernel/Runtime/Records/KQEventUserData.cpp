/*
 * Keeps the event levels' progress in memory and converts it to and from one JSON text in the
 * event store. Init has to come first: it binds the world record, loads the row through Parse and
 * ends with OnDataUpdated. Later changes take a guard from GuardChange, set their fields and leave
 * the storing to the guard's end. A result goes through UpdateLevelData, then SetDirtyLevel, and
 * SetLevelRecords finally swaps in the server's records and lets the next result in.
 */
#include "KQEventUserData.h"

#include <algorithm>
#include <utility>

#include "Classes/Base/IStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserDataJson.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

Json::Value KQEventUserData::EVENT_LEVEL_DATA::toJSON() const {
    Json::Value value = LEVEL_DATA::toJSON();
    value["iStartTime"] = m_iStartTime;
    value["iSequence"] = m_iSequence;
    return value;
}

// Without an object only the base part sees the value; start time and play count stay as they
// were, which is 0 for a record Parse has just created.
void KQEventUserData::EVENT_LEVEL_DATA::Parse(const Json::Value& value) {
    LEVEL_DATA::Parse(value);
    if (!value.isObject()) {
        return;
    }
    m_iStartTime = KQUserDataInt(value, "iStartTime");
    m_iSequence = KQUserDataInt(value, "iSequence");
}

// The constructor is protected, so std::make_shared could not call it.
std::shared_ptr<KQEventUserData> KQEventUserData::Create() {
    return std::shared_ptr<KQEventUserData>(new KQEventUserData());
}

bool KQEventUserData::Init(IStore* eventStore, std::shared_ptr<KQUserData> userData) {
    if (eventStore == nullptr) {
        QorLog(2, "KQEventUserData::Init, no store given");
        return false;
    }
    m_pUserData = std::move(userData);
    KQUserDataBase::Init(eventStore);
    const std::string text = eventStore->Retrive();
    Json::Value value;
    if (!ParseJsonText(text, value, true) || !value.isObject()) {
        // An empty row is a user without event progress yet.
        if (!text.empty()) {
            QorLog(2,
                   "KQEventUserData::Init, the stored record (%zu bytes) is not a JSON object; "
                   "reading a fresh record",
                   text.size());
        }
        // Parse keeps fields whose member is missing, so an empty object would let old values
        // survive a second Init. The JSON of a fresh record names every stored field and resets
        // them all.
        value = Create()->toJSON();
    }
    Parse(value);
    OnDataUpdated();
    return true;
}

// The digest is checked before the caller changes anything. The caller must hold the guard in a
// named local until its last change, because OnDataUpdated runs when the guard ends.
ScopeGuard KQEventUserData::GuardChange() {
    CheckDataDigest();
    return ScopeGuard([this] { OnDataUpdated(); });
}

void KQEventUserData::OnSessionCleared() {}

int32_t KQEventUserData::GetCurrentLevel() const {
    return m_iCurLevelId;
}

void KQEventUserData::SetCurrentLevel(int32_t levelId, bool /*flag*/) {
    ScopeGuard guard = GuardChange();
    m_iCurLevelId = levelId;
}

// The pointer leads into the map and dangles once Parse clears it, so do not keep it across
// SetLevelRecords or Init.
KQUserDataBase::LEVEL_DATA* KQEventUserData::GetLevelData(int32_t levelId) {
    const auto record = m_mapEventLevelRecords.find(levelId);
    return record != m_mapEventLevelRecords.end() ? &record->second : nullptr;
}

void KQEventUserData::UpdateLevelData(int32_t levelId, int32_t score, KQLEVEL_STAR_LEVEL star,
                                      std::array<int32_t, 4>& fruitByStar) {
    // Tested before the guard is taken, so a refused result neither changes nor stores anything.
    // It also fixes the order: SetDirtyLevel must follow this call, not precede it.
    if (GetDirtyLevelID() != 0) {
        QorLog(2, "Has dirty level");
        return;
    }
    ScopeGuard guard = GuardChange();
    EVENT_LEVEL_DATA& record = m_mapEventLevelRecords[levelId];
    // Taken before the stars are raised, since the fruit depends on the step from the old stars to
    // the new ones. A level going from 1 star to 3 is paid for the change 1 to 3.
    const int32_t oldStar = record.m_iStar;
    record.m_bIsOpened = true;
    record.m_iStar = std::max<int32_t>(oldStar, star);
    record.m_iHighScore = std::max(record.m_iHighScore, score);
    ++record.m_iSequence;
    const int32_t fruit = KQUserData::CalcFruitRewardByStarChange(oldStar, star, fruitByStar);
    // Without a world record no fruit is paid, but the stars, score and play count set above
    // remain and the guard still stores them.
    if (m_pUserData == nullptr) {
        QorLog(2, "Use user data for increase fruit");
        return;
    }
    m_pUserData->SetFruitCount(m_pUserData->GetFruitCount() + fruit);
}

void KQEventUserData::AddLevelFailed(int32_t levelId) {
    ScopeGuard guard = GuardChange();
    EVENT_LEVEL_DATA& record = m_mapEventLevelRecords[levelId];
    // Counted for any level, current or not, and the lookup above creates a missing record. One
    // win and two failures raise the sequence by 3.
    ++record.m_iSequence;
    if (IsCurrentLevel(levelId)) {
        ++record.m_iFailedTimes;
        record.m_bIsOpened = true;
    }
}

std::map<int32_t, int32_t> KQEventUserData::GenLevelScoreDataMap() const {
    std::map<int32_t, int32_t> scores;
    for (const auto& [levelId, record] : m_mapEventLevelRecords) {
        scores[levelId] = record.m_iHighScore;
    }
    return scores;
}

void KQEventUserData::SetWeekEventId(int32_t weekId) {
    ScopeGuard guard = GuardChange();
    m_iWeekId = weekId;
}

void KQEventUserData::SetLevelRecords(const Json::Value& records) {
    ScopeGuard guard = GuardChange();
    // Parse may read a dirty level and a bought flag from the reply, so both are cleared after it;
    // the other way round the reply could set them again.
    Parse(records);
    m_iDirtyLevel = 0;
    m_bIsBuy = false;
}

void KQEventUserData::ClearEventData() {
    ScopeGuard guard = GuardChange();
    m_iDirtyLevel = 0;
    m_iWeekId = 0;
}

void KQEventUserData::SetDirtyLevel(int32_t levelId, int32_t time) {
    ScopeGuard guard = GuardChange();
    m_iDirtyLevel = levelId;
    m_iDirtyTime = time;
}

// A dirty level whose record is gone counts as none: with m_iDirtyLevel 5 and no record 5 the
// answer is 0, and UpdateLevelData accepts results again.
int32_t KQEventUserData::GetDirtyLevelID() const {
    return m_mapEventLevelRecords.contains(m_iDirtyLevel) ? m_iDirtyLevel : 0;
}

void KQEventUserData::BuyTime() {
    ScopeGuard guard = GuardChange();
    m_bIsBuy = true;
}

int32_t KQEventUserData::GetLevelLeftSecondById(int32_t levelId, int32_t now) const {
    const auto record = m_mapEventLevelRecords.find(levelId);
    if (record == m_mapEventLevelRecords.end()) {
        return kNoRecordLeftSeconds;
    }
    // In 64 bits: a stored start time far from now must not wrap.
    const int64_t left = static_cast<int64_t>(record->second.m_iStartTime) - now;
    // A start time of 1000 gives 60 at 940 and 0 at 1100. The upper bound keeps the cast to 32
    // bits in range.
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

const KQEventUserData::EVENT_LEVEL_DATA& KQEventUserData::GetEventLevelData(int32_t levelId) const {
    static const EVENT_LEVEL_DATA kDefault;
    const auto record = m_mapEventLevelRecords.find(levelId);
    return record != m_mapEventLevelRecords.end() ? record->second : kDefault;
}

Json::Value KQEventUserData::toJSON() const {
    Json::Value value(Json::objectValue);
    Json::Value records(Json::objectValue);
    for (const auto& [levelId, record] : m_mapEventLevelRecords) {
        records[std::to_string(levelId)] = record.toJSON();
    }
    value["records"] = records;
    value["curLevelId"] = m_iCurLevelId;
    value["dirtyLevel"] = m_iDirtyLevel;
    value["dirtyTime"] = m_iDirtyTime;
    value["isBuy"] = m_bIsBuy;
    value["weekId"] = m_iWeekId;
    return value;
}

void KQEventUserData::Parse(const Json::Value& value) {
    if (!value.isObject()) {
        QorLog(2, "KQEventUserData::Parse, value is not an object; the record is unchanged");
        return;
    }
    m_mapEventLevelRecords.clear();
    // The value is const, so a missing member reads as null and is not inserted. Null passes
    // without a log line and leaves the map empty, since the old records are already cleared.
    const Json::Value& records = value["records"];
    if (!records.isNull() && !records.isObject()) {
        QorLog(2, "KQEventUserData::Parse, records is not an object; reading no records");
    }
    if (records.isObject()) {
        for (const std::string& name : records.getMemberNames()) {
            int32_t levelId = 0;
            if (!KQUserDataParseId(name, levelId)) {
                QorLog(2, "KQEventUserData::Parse, skipping a record name that is not an id");
                continue;
            }
            m_mapEventLevelRecords[levelId].Parse(records[name]);
        }
    }
    // A server reply carries the records and not always the rest: what it lacks is kept.
    const auto readInt = [&value](const char* key, int32_t& field) {
        if (value.isMember(key)) {
            field = KQUserDataInt(value, key);
        }
    };
    readInt("curLevelId", m_iCurLevelId);
    readInt("dirtyLevel", m_iDirtyLevel);
    readInt("dirtyTime", m_iDirtyTime);
    readInt("weekId", m_iWeekId);
    if (value.isMember("isBuy")) {
        m_bIsBuy = KQUserDataBool(value, "isBuy");
    }
}
