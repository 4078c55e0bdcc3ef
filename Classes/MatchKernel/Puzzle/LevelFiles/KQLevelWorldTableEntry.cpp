/*
 * Reads and writes a world table row on top of the common level row and loads the level data it
 * points to. Parse aborts on a bad id, while CheckRow tests the common row, the id and then the
 * boosts, and hands the first defect back to its caller. Loading splits by level type:
 * LoadLevelData answers null for an obstacle row, LoadObstacleLevelData for other rows.
 */
#include "KQLevelWorldTableEntry.h"

#include "Classes/Base/KQTableRow.h"
#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/internal/QorAssert.h"

Json::Value LEVEL_WORLD_TABLE_ENTRY::toJSON() const {
    Json::Value value = LEVEL_TABLE_ENTRY::toJSON();
    std::string boosts;
    for (const bool boost : m_aBoostItems) {
        // The comma goes before each flag but the first, so true, false, false, true gives
        // "1,0,0,1".
        boosts += std::string(boosts.empty() ? "" : ",") + (boost ? "1" : "0");
    }
    value["LevelBoostItems"] = boosts;
    return value;
}

void LEVEL_WORLD_TABLE_ENTRY::Parse(const Json::Value& value) {
    LEVEL_TABLE_ENTRY::Parse(value);
    if (const std::optional<KQRowDefect> defect = CheckId(m_ID)) {
        defect->Abort(QOR_CONTEXT());
    }
    const std::vector<bool> flags = ParseBoostItems(value);
    // Cleared first so that no flag from an earlier Parse survives.
    m_aBoostItems = {};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        m_aBoostItems[i] = flags[i];
    }
}

std::optional<KQRowDefect> LEVEL_WORLD_TABLE_ENTRY::CheckRow(const Json::Value& value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    if (std::optional<KQRowDefect> defect = LEVEL_TABLE_ENTRY::CheckRow(value)) {
        return defect;
    }
    if (std::optional<KQRowDefect> defect = CheckId(KQRowInt(value, "ID"))) {
        return defect;
    }
    return CheckBoostItems(value);
}

std::optional<KQRowDefect> LEVEL_WORLD_TABLE_ENTRY::CheckId(int32_t id) {
    if (id <= kMaxId) {
        return std::nullopt;
    }
    return KQRowDefect{
        "Level id error", "ID " + std::to_string(id) + " is above " + std::to_string(kMaxId), {}};
}

// The world table is loaded from the data package, so its rows read their files from there.
std::shared_ptr<KQLevelData> LEVEL_WORLD_TABLE_ENTRY::LoadLevelData() const {
    if (m_iLevelType == KQLEVEL_TYPE_OBSTACLE) {
        return nullptr;
    }
    return LoadOfType(0, m_iLevelType, "LoadLevelData", __LINE__, "Level type should be the same!");
}

std::shared_ptr<KQLevelData> LEVEL_WORLD_TABLE_ENTRY::LoadObstacleLevelData(int32_t index) const {
    // A negative index has to be refused before the cast to size_t, which would turn it into a
    // huge one.
    if (m_iLevelType != KQLEVEL_TYPE_OBSTACLE || index < 0 || index > 2) {
        return nullptr;
    }
    return ImplLoadLevelData(m_pFileSource, m_aLevelFiles[static_cast<std::size_t>(index)]);
}
