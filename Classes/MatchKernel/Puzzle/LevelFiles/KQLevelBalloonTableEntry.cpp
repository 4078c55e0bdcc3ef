/*
 * Turns a row of the balloon-event table into a level entry. CheckRow looks for a defect without
 * changing an entry, and Parse runs it first, then reads the shared fields and last the boost
 * flags. Level data is loaded only for climber levels, and a request for obstacle level data gets
 * null.
 */
#include "KQLevelBalloonTableEntry.h"

#include <string>

#include "Classes/Base/KQTableRow.h"
#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr int32_t kMaxWeekId = 20000;

}  // namespace

std::optional<KQRowDefect> LEVEL_BALLOON_TABLE_ENTRY::CheckRow(const Json::Value& value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    if (std::optional<KQRowDefect> defect = LEVEL_TABLE_ENTRY::CheckRow(value)) {
        return defect;
    }
    const int32_t id = KQRowInt(value, "ID");
    // An ID of 20000 is refused and 20001 passes, the same boundary that IsAvailableLevelId uses.
    if (id <= kMaxWeekId) {
        return KQRowDefect{
            "Level id error",
            "ID " + std::to_string(id) + " is not above " + std::to_string(kMaxWeekId),
            {}};
    }
    return CheckBoostItems(value);
}

void LEVEL_BALLOON_TABLE_ENTRY::Parse(const Json::Value& value) {
    if (const std::optional<KQRowDefect> defect = CheckRow(value)) {
        defect->Abort(QOR_CONTEXT());
    }
    LEVEL_TABLE_ENTRY::Parse(value);
    const std::vector<bool> flags = ParseBoostItems(value);
    // Resetting the array leaves 0 in the slots past the row's last flag. The loop stays within
    // the four slots because CheckRow has refused a longer list.
    m_aBoostItems = {};
    for (std::size_t i = 0; i < flags.size(); ++i) {
        m_aBoostItems[i] = flags[i] ? 1 : 0;
    }
    m_bIsBalloonEvent = true;
    m_bIsWeekEvent = false;
}

std::shared_ptr<KQLevelData> LEVEL_BALLOON_TABLE_ENTRY::LoadLevelData() const {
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
