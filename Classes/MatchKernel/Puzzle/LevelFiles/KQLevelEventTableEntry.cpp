/*
 * Reads a week-event level row on top of the common level fields and loads the level data that
 * belongs to it. CheckRow judges the row and only reports, while Parse runs the same check first
 * and aborts on a defect before it fills a field. The two loaders divide the work by m_iLevelType,
 * so they are meant for a row that has been parsed.
 */
#include "KQLevelEventTableEntry.h"

#include <cstdlib>
#include <string>

#include "Classes/Base/KQTableRow.h"
#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// IsAvailableLevelId spells the same border as 10001, so the two have to move together.
constexpr int32_t kMaxWorldId = 10000;
constexpr std::size_t kEventItemCount = 5;

}  // namespace

std::optional<KQRowDefect> LEVEL_EVENT_TABLE_ENTRY::CheckRow(const Json::Value& value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    // The common fields go first, so their defect is the one reported when a row has several.
    if (std::optional<KQRowDefect> defect = LEVEL_TABLE_ENTRY::CheckRow(value)) {
        return defect;
    }
    const int32_t id = KQRowInt(value, "ID");
    if (id <= kMaxWorldId) {
        return KQRowDefect{
            "Level id error",
            "ID " + std::to_string(id) + " is not above " + std::to_string(kMaxWorldId),
            {}};
    }
    const std::size_t items = SplitStringBy(KQRowString(value, "AvaiableItems"), ',').size();
    if (items != kEventItemCount) {
        return KQRowDefect{"Table is wrong!",
                           "AvaiableItems gives " + std::to_string(items) + " numbers, not " +
                               std::to_string(kEventItemCount),
                           {{"boostItemMask.size()", static_cast<long long>(items)}}};
    }
    return std::nullopt;
}

void LEVEL_EVENT_TABLE_ENTRY::Parse(const Json::Value& value) {
    if (const std::optional<KQRowDefect> defect = CheckRow(value)) {
        defect->Abort(QOR_CONTEXT());
    }
    LEVEL_TABLE_ENTRY::Parse(value);
    m_iAvailable5Moves = KQRowInt(value, "Avaiable5Moves");
    m_iExtraReward = KQRowInt(value, "extra_reward");
    m_iExtraScore = KQRowInt(value, "extra_score");
    const std::vector<std::string> items = SplitStringBy(KQRowString(value, "AvaiableItems"), ',');
    // CheckRow holds an object row to exactly five numbers, and that keeps i inside m_aEventItems,
    // so kEventItemCount and the array's size must stay equal. Text that is no number becomes 0
    // through atoi.
    for (std::size_t i = 0; i < items.size(); ++i) {
        m_aEventItems[i] = std::atoi(items[i].c_str());
    }
    m_bIsWeekEvent = true;
    m_bIsBalloonEvent = false;
}

// An obstacle row gives null here and is loaded through LoadObstacleLevelData instead, by an index
// from 0 to 2.
std::shared_ptr<KQLevelData> LEVEL_EVENT_TABLE_ENTRY::LoadLevelData() const {
    if (m_iLevelType == KQLEVEL_TYPE_OBSTACLE || m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
        return nullptr;
    }
    return LoadOfType(0, m_iLevelType, "LoadLevelData", __LINE__, "Level type should be the same!");
}

std::shared_ptr<KQLevelData> LEVEL_EVENT_TABLE_ENTRY::LoadObstacleLevelData(int32_t index) const {
    if (m_iLevelType != KQLEVEL_TYPE_OBSTACLE || index < 0 || index > 2) {
        return nullptr;
    }
    return LoadOfType(static_cast<std::size_t>(index), KQLEVEL_TYPE_OBSTACLE,
                      "LoadObstacleLevelData", __LINE__, "Level type should be the same!");
}
