/*
 * Holds the player's A/B answers and turns them into one decision: whether difficulty adjustment
 * applies to a level. Init loads the cached text through Parse, a later Parse replaces the held
 * keys in memory, and only Save writes them back to the settings. The group of a level is not held
 * here but read from and written to the settings directly.
 */
#include "KQABGroupKey.h"

#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

const char* const TEST_LEVEL_DIFFICULTY_ADJUST = "TEST_LEVEL_DIFFICULTY_ADJUST";
const char* const IS_RECORD_LEVEL_ACCESS = "is_record_level_access";

bool KQABGroupKey::Init(const std::shared_ptr<KQSetting>& setting) {
    m_pSetting = setting;
    Json::Value cached;
    if (setting && ParseJsonText(setting->GetGroupKeys(), cached, false)) {
        Parse(cached);
    } else {
        QorLog(2, "Failed to parse cached KQABGroupKey");
    }
    return true;
}

Json::Value KQABGroupKey::toJSON() const {
    Json::Value value(Json::objectValue);
    const auto found = m_mapKeys.find(TEST_LEVEL_DIFFICULTY_ADJUST);
    if (found != m_mapKeys.end()) {
        value[TEST_LEVEL_DIFFICULTY_ADJUST] = found->second;
    }
    return value;
}

void KQABGroupKey::Parse(const Json::Value& value) {
    TryParse(value);
}

bool KQABGroupKey::TryParse(const Json::Value& value) {
    // Cleared before the type check, so a non-object also ends with no keys held and GetValue then
    // answers the empty text.
    m_mapKeys.clear();
    if (!value.isObject()) {
        return false;
    }
    const Json::Value& adjust = value[TEST_LEVEL_DIFFICULTY_ADJUST];
    if (adjust.isString()) {
        m_mapKeys[TEST_LEVEL_DIFFICULTY_ADJUST] = adjust.asString();
    }
    // Without a boolean here the switch keeps its earlier value, unlike the difficulty key, which
    // the clear above has already dropped.
    const Json::Value& record = value[IS_RECORD_LEVEL_ACCESS];
    if (record.isBool()) {
        m_bRecordLevelAccess = record.asBool();
    }
    return true;
}

bool KQABGroupKey::Save() {
    if (!m_pSetting) {
        QorLog(2, "KQABGroupKey::Save, no settings");
        return true;
    }
    m_pSetting->SetGroupKeys(CompactJsonText(toJSON()));
    return true;
}

std::string KQABGroupKey::GetValue(const std::string& key) const {
    const auto found = m_mapKeys.find(key);
    return found != m_mapKeys.end() ? found->second : std::string();
}

void KQABGroupKey::SetABTestLevelInfo(int32_t levelId, int32_t groupId) {
    if (m_pSetting) {
        m_pSetting->SetABTestLevelInfo(levelId, groupId);
    }
}

int32_t KQABGroupKey::GetABTestLevelGroupId(int32_t levelId) const {
    return m_pSetting ? m_pSetting->GetABTestLevelGroupId(levelId) : -1;
}

bool KQABGroupKey::IsEnableDifficulty(int32_t levelId) const {
    const std::string adjust = GetValue(TEST_LEVEL_DIFFICULTY_ADJUST);
    if (adjust.empty() || adjust == "false") {
        return true;
    }
    // With the key at "on", group 2 answers false; a level without a stored group, or missing
    // settings, gives -1 and answers true.
    const int32_t group = GetABTestLevelGroupId(levelId);
    return group == 0 || group == -1;
}
