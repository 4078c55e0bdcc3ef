/*
 * Reads and checks the table rows of balloon levels, on top of what LEVEL_TABLE_ENTRY does with a
 * row. CheckRow returns a bad row as a defect, while Parse treats a bad id as fatal. Both use the
 * same bound and must stay in step: 20000 fails, 20001 passes.
 */
#include "KQLevelBalloonTableEntry.h"

#include <string>

#include "Classes/Base/KQTableRow.h"
#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/internal/QorAssert.h"

void LEVEL_BALLOON_TABLE_ENTRY::Parse(const Json::Value& value) {
    LEVEL_TABLE_ENTRY::Parse(value);
    if (m_ID <= 20000) {
        QOR_FATAL("Level id error");
    }
    const std::vector<bool> flags = ParseBoostItems(value);
    // Cleared first, so entries beyond the parsed flags are 0 rather than left over from an
    // earlier Parse.
    m_aBoostItems = {};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        m_aBoostItems[i] = flags[i] ? 1 : 0;
    }
    m_bIsBalloonEvent = true;
    m_bIsWeekEvent = false;
}

std::optional<KQRowDefect> LEVEL_BALLOON_TABLE_ENTRY::CheckRow(const Json::Value& value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    if (std::optional<KQRowDefect> defect = LEVEL_TABLE_ENTRY::CheckRow(value)) {
        return defect;
    }
    if (const int32_t id = KQRowInt(value, "ID"); id <= 20000) {
        return KQRowDefect{
            "Level id error", "ID " + std::to_string(id) + " is not above 20000", {}};
    }
    return CheckBoostItems(value);
}

std::shared_ptr<KQLevelData> LEVEL_BALLOON_TABLE_ENTRY::LoadLevelData() const {
    // A row of another level type gives null, without an error.
    if (m_iLevelType != KQLEVEL_TYPE_CLIMBER) {
        return nullptr;
    }
    return LoadOfType(0, KQLEVEL_TYPE_CLIMBER, "LoadLevelData", __LINE__,
                      "Level type should be the same;");
}

std::shared_ptr<KQLevelData> LEVEL_BALLOON_TABLE_ENTRY::LoadObstacleLevelData(
    int32_t /*index*/) const {
    return nullptr;
}
