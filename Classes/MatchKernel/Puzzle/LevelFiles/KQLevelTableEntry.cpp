/*
 * Turns one JSON table row into typed fields and loads the level files that the row names. Parse
 * lets CheckRow inspect the row first and stops on a defect, so its later steps rely on the counts
 * and kinds found there. Both split the lists with SplitStringBy and take the number of files from
 * LevelFileCount, so a change to either affects the check and the reading alike. Loading goes
 * through LoadOfType and needs m_pFileSource, which Parse does not set; the table assigns it after
 * parsing.
 */
#include "KQLevelTableEntry.h"

#include <cstdlib>
#include <tuple>

#include "Classes/Base/KQTableRow.h"
#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// "LevelFile" of an obstacle row names three files, of an end-of-map row none.
std::size_t LevelFileCount(int32_t levelType) {
    switch (levelType) {
        case KQLEVEL_TYPE_OBSTACLE:
            return 3;
        case KQLEVEL_TYPE_END_OF_MAP:
            return 0;
        // Level types not listed here, unknown numbers included, count as naming one file.
        default:
            return 1;
    }
}

std::string JoinedItems(const std::array<int32_t, 5>& items) {
    std::string text;
    for (const int32_t item : items) {
        // The text is empty only before the first item, so no comma leads the list. Five zeros
        // give "0,0,0,0,0", which still has the five pieces CheckRow asks for.
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(item);
    }
    return text;
}

}  // namespace

std::vector<std::string> SplitStringBy(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // With "a,,b" the passes cover 0 to 1 ("a"), 2 to 2 (dropped) and 3 to 4 ("b"); start then
    // becomes 5, past the size of 4, and the loop ends. Empty text takes one pass and adds
    // nothing.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

Json::Value LEVEL_TABLE_ENTRY::toJSON() const {
    Json::Value value;
    value["fruit_cost"] = m_iFruitCost;
    value["Show_id"] = m_iShowId;
    value["Cloud_id"] = m_iCloudId;
    value["UnlockPrice"] = m_iUnlockPrice;
    // Written under this key although rows are read from "reward_id".
    value["RewardId"] = m_iRewardId;
    if (m_iLevelType == KQLEVEL_TYPE_OBSTACLE) {
        // Joined with the comma that Parse splits on, so the three names come back in the same
        // order.
        value["LevelFile"] = m_aLevelFiles[0] + "," + m_aLevelFiles[1] + "," + m_aLevelFiles[2];
    } else if (m_iLevelType == KQLEVEL_TYPE_END_OF_MAP) {
        value["LevelFile"] = "";
    } else {
        value["LevelFile"] = m_aLevelFiles[0];
    }
    value["OffsetX"] = m_iOffsetX;
    value["OffsetY"] = m_iOffsetY;
    value["LevelType"] = m_iLevelType;
    value["ID"] = m_ID;
    value["AvaiableItems"] = JoinedItems(m_aAvailableItems);
    value["DiffFirstTimePlay"] = m_iDiffFirstTimePlay;
    value["DiffFailSixTimes"] = m_iDiffFailSixTimes;
    value["DiffFailTenTimes"] = m_iDiffFailTenTimes;
    value["DiffPlusFiveMoves"] = m_iDiffPlusFiveMoves;
    return value;
}

void LEVEL_TABLE_ENTRY::Parse(const Json::Value& value) {
    if (value.isNull()) {
        return;
    }
    if (!value.isObject()) {
        QorLog(2, "LEVEL_TABLE_ENTRY::Parse, a level row must be an object");
        return;
    }
    // Runs before the first assignment, so no field has changed when a defect is reported.
    if (const std::optional<KQRowDefect> defect = CheckRow(value)) {
        defect->Abort(QOR_CONTEXT());
    }
    m_ID = KQRowInt(value, "ID");
    m_iShowId = KQRowInt(value, "Show_id");
    m_iCloudId = KQRowInt(value, "Cloud_id");
    // CheckRow has already required an integer here, so no fallback is needed.
    m_iLevelType = value["LevelType"].asInt();

    const std::vector<std::string> files = SplitStringBy(KQRowString(value, "LevelFile"), ',');
    const std::size_t fileCount = LevelFileCount(m_iLevelType);
    // CheckRow has counted the files.
    m_aLevelFiles = {};
    // For an end-of-map row the count is 0, so names in its text are ignored and all three slots
    // stay empty.
    for (std::size_t i = 0; i < fileCount; ++i) {
        m_aLevelFiles[i] = files[i];
    }
    m_strBackgroundImage = KQRowString(value, "background_image");

    const std::vector<std::string> items = SplitStringBy(KQRowString(value, "AvaiableItems"), ',');
    m_aAvailableItems = {};
    // Both bounds matter, since CheckRow does not count the items of end-of-map rows: two numbers
    // leave the last three slots 0, and of seven only the first five are kept.
    for (std::size_t i = 0; i < items.size() && i < m_aAvailableItems.size(); ++i) {
        m_aAvailableItems[i] = std::atoi(items[i].c_str());
    }

    const Json::Value& unlockPrice = value["UnlockPrice"];
    m_iUnlockPrice = unlockPrice.isInt() ? unlockPrice.asInt() : 0;
    const Json::Value& rewardId = value["reward_id"];
    // The id may be a number or text, so 12 and "12" both give 12; a missing value or another kind
    // gives 0.
    m_iRewardId = rewardId.isInt()      ? rewardId.asInt()
                  : rewardId.isString() ? std::atoi(rewardId.asCString())
                                        : 0;
    m_iOffsetX = KQRowInt(value, "OffsetX");
    m_iOffsetY = KQRowInt(value, "OffsetY");
    m_iFruitCost = KQRowInt(value, "fruit_cost");
    m_iExtra5MovesCrystal = KQRowInt(value, "extra_5moves_crystal");
    m_iDiffFirstTimePlay = KQRowInt(value, "DiffFirstTimePlay");
    m_iDiffFailSixTimes = KQRowInt(value, "DiffFailSixTimes");
    m_iDiffFailTenTimes = KQRowInt(value, "DiffFailTenTimes");
    m_iDiffPlusFiveMoves = KQRowInt(value, "DiffPlusFiveMoves");
    m_iSceneId = KQRowInt(value, "scene_id");
    // Both flags are cleared on every parse, so a row kind that sets one must do so after calling
    // this base parse.
    m_bIsWeekEvent = false;
    m_bIsBalloonEvent = false;
}

// Reports only the first defect found, in the order level type, files, items. The later checks
// depend on the level type, so it has to be tested first.
std::optional<KQRowDefect> LEVEL_TABLE_ENTRY::CheckRow(const Json::Value& value) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    const Json::Value& type = value["LevelType"];
    if (!type.isInt()) {
        return KQRowDefect{"Level Type must be int!", "LevelType is not an integer", {}};
    }
    const int32_t levelType = type.asInt();
    const std::size_t files = SplitStringBy(KQRowString(value, "LevelFile"), ',').size();
    const std::size_t fileCount = LevelFileCount(levelType);
    // Empty pieces are not counted: an obstacle row with "a,,b" names 2 files where 3 are needed
    // and is refused.
    if (fileCount > 0 && files != fileCount) {
        return KQRowDefect{"Table is wrong!",
                           "LevelFile names " + std::to_string(files) + " files; level type " +
                               std::to_string(levelType) + " takes " + std::to_string(fileCount),
                           {{"aLevelFiles.size()", static_cast<long long>(files)}}};
    }
    const std::size_t items = SplitStringBy(KQRowString(value, "AvaiableItems"), ',').size();
    // Taken from the array's own type, so resizing the field also changes the number a row must
    // give.
    constexpr std::size_t itemCount = std::tuple_size_v<decltype(m_aAvailableItems)>;
    if (levelType != KQLEVEL_TYPE_END_OF_MAP && items != itemCount) {
        return KQRowDefect{"Table is wrong!",
                           "AvaiableItems gives " + std::to_string(items) + " numbers, not " +
                               std::to_string(itemCount),
                           {{"itemMask.size()", static_cast<long long>(items)},
                            {"entry.m_ID", KQRowInt(value, "ID")}}};
    }
    return std::nullopt;
}

std::optional<KQRowDefect> LEVEL_TABLE_ENTRY::CheckBoostItems(const Json::Value& value) {
    const std::size_t pieces = SplitStringBy(KQRowString(value, "LevelBoostItems"), ',').size();
    // There is no lower limit: a row without flags passes with zero pieces.
    if (pieces <= kBoostItemCount) {
        return std::nullopt;
    }
    return KQRowDefect{"Table is wrong!",
                       "LevelBoostItems gives " + std::to_string(pieces) + " flags, at most " +
                           std::to_string(kBoostItemCount),
                       {{"boostItemMask.size()", static_cast<long long>(pieces)}}};
}

// The result has as many flags as the text has pieces, possibly none, so callers must check its
// size before indexing.
std::vector<bool> LEVEL_TABLE_ENTRY::ParseBoostItems(const Json::Value& value) {
    if (const std::optional<KQRowDefect> defect = CheckBoostItems(value)) {
        defect->Abort(QOR_CONTEXT());
    }
    const std::vector<std::string> pieces =
        SplitStringBy(KQRowString(value, "LevelBoostItems"), ',');
    std::vector<bool> flags;
    for (const std::string& piece : pieces) {
        // The match is exact: "1,0, 1" gives true, false, false, because the last piece starts
        // with a space.
        flags.push_back(piece == "1");
    }
    return flags;
}

std::shared_ptr<KQLevelData> LEVEL_TABLE_ENTRY::ImplLoadLevelData(QorIMemFileSource* source,
                                                                  const std::string& path) {
    auto data = std::make_shared<KQLevelData>();
    // A null source is tested first, so no read is attempted with it, and it ends in the same log
    // line and null as a failed read. A partly filled level is dropped here and never reaches the
    // caller.
    if (source == nullptr || !LoadLevelDataFromFile(*data, path.c_str(), source)) {
        QorLog(2, "%s, Failed to load level file: %s", "ImplLoadLevelData", path.c_str());
        return nullptr;
    }
    return data;
}

std::shared_ptr<KQLevelData> LEVEL_TABLE_ENTRY::LoadOfType(std::size_t fileIndex,
                                                           int32_t expectedType,
                                                           const char* operation, int line,
                                                           const char* mismatch) const {
    // Every call reads the file again into a new object, so the type change below touches no level
    // handed out earlier. The index must be 0 to 2, as it is not checked here.
    std::shared_ptr<KQLevelData> data = ImplLoadLevelData(m_pFileSource, m_aLevelFiles[fileIndex]);
    if (data == nullptr) {
        return nullptr;
    }
    // This must come before the comparison: a bonus row whose file says normal then passes when
    // bonus is expected, and fails when normal is expected. Files with other game types keep
    // theirs.
    if (m_iLevelType == KQLEVEL_TYPE_BONUS && data->m_iGameType == KQLEVEL_TYPE_NORMAL) {
        data->m_iGameType = KQLEVEL_TYPE_BONUS;
    }
    if (data->m_iGameType != expectedType) {
        QorLog(2, "%s:%d, %s", operation, line, mismatch);
        return nullptr;
    }
    return data;
}
