/*
 * Loads the login rewards from a JSON file and hands them out by position. Load accepts the file
 * as a whole or not at all, and GetEntry serves the defaults until a load has succeeded.
 */
#include "KQLoginRewardTable.h"

#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/Data/KQJsonFile.h"
#include "libQorSDK/core/internal/QorLog.h"

Json::Value KQLOGINREWARDTABLE_ENTRY::toJSON() const {
    Json::Value value(Json::objectValue);
    value["id"] = m_iId;
    value["reward"] = m_iReward;
    return value;
}

void KQLOGINREWARDTABLE_ENTRY::Parse(const Json::Value& value) {
    m_iId = value["id"].asInt();
    m_iReward = value["reward"].asInt();
}

bool KQLoginRewardTable::Load(const char* path) {
    m_aEntries.fill(KQLOGINREWARDTABLE_ENTRY());
    m_bLoaded = false;
    static constexpr KQJsonFileReport kReport{
        2, {"Failed to open file ", "\n"}, {"Failed to parse from json file: ", ""}};
    KQZIPFileMgrSource source;
    Json::Value root;
    if (KQReadJsonFile(source, path, root, &kReport) != KQJsonFileStatus::kRead) {
        return false;
    }
    // Looking up a key on a root that is not an object is an error in jsoncpp, so such a root is
    // read as null and refused by the array check.
    const Json::Value& objects = root.isObject() ? root["objects"] : Json::Value::nullSingleton();
    if (!objects.isArray()) {
        QorLog(2, "KQLoginRewardTable::Load, %s has no array of objects", path);
        return false;
    }
    if (objects.size() != kDays) {
        QorLog(2, "Login Reward days not match : should (%d) table (%u)", kDays, objects.size());
        return false;
    }
    // Rows are collected aside, so a bad fourth row does not leave the first three in the table.
    std::array<KQLOGINREWARDTABLE_ENTRY, kDays> entries;
    for (Json::ArrayIndex day = 0; day < objects.size(); ++day) {
        const Json::Value& row = objects[day];
        // isInt also refuses fractions and numbers beyond 32 bits, which keeps asInt in Parse from
        // failing.
        if (!row.isObject() || !row["id"].isInt() || !row["reward"].isInt()) {
            QorLog(2, "KQLoginRewardTable::Load, %s: row %u is not an integer id and reward", path,
                   day);
            return false;
        }
        entries[day].Parse(row);
    }
    m_aEntries = entries;
    m_bLoaded = true;
    return true;
}

const KQLOGINREWARDTABLE_ENTRY* KQLoginRewardTable::GetEntry(int32_t index) const {
    // The index is the row's position in the array; the row's own id plays no part.
    if (index < 0 || index >= kDays) {
        QorLog(2, "KQLoginRewardTable::GetEntry, Index out of range");
        return nullptr;
    }
    return &m_aEntries[index];
}
