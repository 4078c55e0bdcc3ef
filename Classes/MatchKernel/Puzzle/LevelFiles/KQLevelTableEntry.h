#pragma once
// One row of a level table: which level files a level loads, what kind of level it is, how it
// is numbered and placed on the map, what it costs and how its difficulty shifts. The world,
// week-event and balloon-event rows share this base and its parse.
//
//   LEVEL_WORLD_TABLE_ENTRY row;
//   row.Parse(json);  // malformed rows stop the process

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Base/KQRowDefect.h"
#include "Classes/Base/KQTypes.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

class KQLevelData;
class QorIMemFileSource;

// The pieces of the text between separators; empty pieces are dropped.
std::vector<std::string> SplitStringBy(const std::string& text, char separator);

struct LEVEL_TABLE_ENTRY : public IJsonSerializable {
    Json::Value toJSON() const override;
    // The common fields; a null value changes nothing. Fatal on a malformed row.
    void Parse(const Json::Value& value) override;
    // The defect of the common fields that Parse stops on, if any; a value that is not an
    // object has none (tables skip it).
    static std::optional<KQRowDefect> CheckRow(const Json::Value& value);
    // The level of the row's first file, or null (see the row kind).
    virtual std::shared_ptr<KQLevelData> LoadLevelData() const = 0;
    // The obstacle file with the index 0 to 2, or null (see the row kind).
    virtual std::shared_ptr<KQLevelData> LoadObstacleLevelData(int32_t index) const = 0;

    // A new level read from the file at the path, or null after a logged error.
    static std::shared_ptr<KQLevelData> ImplLoadLevelData(QorIMemFileSource* source,
                                                          const std::string& path);

    int32_t m_ID = 0;
    int32_t m_iShowId = 0;
    int32_t m_iCloudId = 0;
    int32_t m_iLevelType = KQLEVEL_TYPE_NORMAL;
    // Obstacle rows use all three, end-of-map rows none, the others the first.
    std::array<std::string, 3> m_aLevelFiles;
    std::string m_strBackgroundImage;
    std::array<int32_t, 5> m_aAvailableItems{};
    int32_t m_iUnlockPrice = 0;
    int32_t m_iFruitCost = 0;
    int32_t m_iOffsetX = 0;
    int32_t m_iOffsetY = 0;
    int32_t m_iExtra5MovesCrystal = 0;
    bool m_bIsWeekEvent = false;
    bool m_bIsBalloonEvent = false;
    int32_t m_iRewardId = 0;
    int32_t m_iDiffFirstTimePlay = 0;
    int32_t m_iDiffFailSixTimes = 0;
    int32_t m_iDiffFailTenTimes = 0;
    int32_t m_iDiffPlusFiveMoves = 0;
    // The map scene the level is on ("scene_id"); read, not written back.
    int32_t m_iSceneId = 0;
    // Where the row's level files are read: the source its table was loaded from.
    QorIMemFileSource* m_pFileSource = nullptr;

protected:
    // The file with the index, kept only when its game type is the expected one; a mismatch
    // logs "<operation>:<line>, <mismatch>" and gives null. Bonus rows take game type 0 as 6.
    std::shared_ptr<KQLevelData> LoadOfType(std::size_t fileIndex, int32_t expectedType,
                                            const char* operation, int line,
                                            const char* mismatch) const;
    static constexpr std::size_t kBoostItemCount = 4;

    // The "LevelBoostItems" pieces, at most four (more is fatal); piece i is "1" or not.
    static std::vector<bool> ParseBoostItems(const Json::Value& value);
    // More than four pieces.
    static std::optional<KQRowDefect> CheckBoostItems(const Json::Value& value);
};
