/*
 * Builds level rows as JSON and passes them to the table's own LoadLevels, so a test table is
 * filled by the loading code instead of by hand.
 */
#include "LevelTableFixture.h"

#include <string>

namespace testing_support {

Json::Value LevelRow(int32_t levelId, KQLEVEL_TYPE levelType) {
    Json::Value row;
    row["ID"] = levelId;
    row["Show_id"] = 1;
    row["Cloud_id"] = 1;
    row["LevelType"] = levelType;
    const std::string file = "levels/" + std::to_string(levelId);
    // An obstacle row names three files in one comma-separated string: id 7 gives
    // levels/7a.json,levels/7b.json,levels/7c.json. An end-of-map row gets no LevelFile member at
    // all.
    if (levelType == KQLEVEL_TYPE_OBSTACLE) {
        row["LevelFile"] = file + "a.json," + file + "b.json," + file + "c.json";
    } else if (levelType != KQLEVEL_TYPE_END_OF_MAP) {
        row["LevelFile"] = file + ".json";
    }
    row["AvaiableItems"] = "0,0,0,0,0";
    return row;
}

Json::Value LevelRows(std::initializer_list<Json::Value> rows) {
    Json::Value array(Json::arrayValue);
    for (const Json::Value& row : rows) {
        array.append(row);
    }
    return array;
}

KQLevelTable<LEVEL_WORLD_TABLE_ENTRY> WorldTableOf(
    std::initializer_list<std::pair<int32_t, KQLEVEL_TYPE>> rows) {
    Json::Value array(Json::arrayValue);
    for (const auto& [levelId, levelType] : rows) {
        array.append(LevelRow(levelId, levelType));
    }
    KQLevelTable<LEVEL_WORLD_TABLE_ENTRY> table;
    table.LoadLevels(array);
    return table;
}

}  // namespace testing_support
