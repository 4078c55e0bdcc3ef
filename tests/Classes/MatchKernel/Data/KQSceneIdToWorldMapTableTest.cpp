/*
 * Checks the lookup from a scene id to its world map layer file and icon. The fixture installs a
 * small package and loads the table from it before each test, so the table tests just query and
 * compare. The last test builds one entry straight from a JSON row, without using the table's
 * lookup.
 */
#include "Classes/MatchKernel/Data/KQSceneIdToWorldMapTable.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/Data/JsonOf.h"
#include "support/Data/TableFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;
using testing_support::LogLine;

class KQSceneIdToWorldMapTableTest : public testing_support::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        // The bare 7 is a row that is no object. The row after it must still be read, because it
        // gives scene 1 its final files; standing last also makes it the one that overrides
        // Old.ccbi.
        installPackage({{"tables/sceneid_to_worldmap.json", R"({"objects": [
            {"scene_id": 1, "worldmap_layer_ccbi": "Old.ccbi", "worldmap_icon": "old.png"},
            {"scene_id": 2, "worldmap_layer_ccbi": "Layer2.ccbi", "worldmap_icon": "icon2.png"},
            7,
            {"scene_id": 1, "worldmap_layer_ccbi": "Layer1.ccbi", "worldmap_icon": "icon1.png"}
        ]})"}});
        m_table->Load("tables/sceneid_to_worldmap.json");
    }
    std::shared_ptr<KQSceneIdToWorldMapTable> m_table =
        std::make_shared<KQSceneIdToWorldMapTable>();
};

TEST_F(KQSceneIdToWorldMapTableTest, ALaterRowReplacesTheScenesEntry) {
    EXPECT_EQ(m_table->getWorldMapCcbFileName(1), "Layer1.ccbi");
    EXPECT_EQ(m_table->getWorldMapIconFileName(1), "icon1.png");
    EXPECT_EQ(m_table->getWorldMapCcbFileName(2), "Layer2.ccbi");
    EXPECT_EQ(m_table->getWorldMapIconFileName(2), "icon2.png");
}

TEST_F(KQSceneIdToWorldMapTableTest, AMissingSceneFallsBackToTheFirstWorldMap) {
    // Scene 5 has no row. The whole log is compared, so each getter must write exactly one line
    // besides answering its default.
    LogCapture capture;
    EXPECT_EQ(m_table->getWorldMapCcbFileName(5), "WorldMapLayer1.ccbi");
    EXPECT_EQ(m_table->getWorldMapIconFileName(5), "ui/maplist/maplist_1.png");
    EXPECT_EQ(
        capture.lines(),
        (std::vector<LogLine>{
            {2, "getWorldMapCcbFileName:86, can not file the world map layer ccb file name"},
            {2, "getWorldMapIconFileName:98, can not file the world map layer ccb file name"}}));
}

TEST_F(KQSceneIdToWorldMapTableTest, AnEntryKeepsItsRowsFiles) {
    const auto entry = KQSceneIdToWorldMapEntry::create(testing_support::JsonOf(
        R"({"scene_id": 4, "worldmap_layer_ccbi": "L.ccbi", "worldmap_icon": "i.png"})"));
    EXPECT_EQ(entry->getWorldMapLayerCcbi(), "L.ccbi");
    EXPECT_EQ(entry->getWorldMapIcon(), "i.png");
}

}  // namespace
