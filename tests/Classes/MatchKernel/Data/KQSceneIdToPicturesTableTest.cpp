/*
 * Tests the table that maps a scene id to its set of picture names. Each test installs a small
 * package, loads the table from it and queries scenes with getPictures. Unusable input does not
 * stop the load: a row that is not an object is passed over, and a member of the wrong type is
 * logged and read as empty.
 */
#include "Classes/MatchKernel/Data/KQSceneIdToPicturesTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "support/Data/TableFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;
using Pictures = std::set<std::string>;

class KQSceneIdToPicturesTableTest : public testing_support::TableFixture {};

constexpr const char* kPath = "tables/sceneid_to_pictures.json";

TEST_F(KQSceneIdToPicturesTableTest, RowsAddPicturesToTheirScene) {
    installPackage({{kPath, R"({"objects": [
        {"scene_id": 2, "pictures": "b.png"},
        {"scene_id": 2, "pictures": "a.png"},
        {"scene_id": 2, "pictures": "b.png"},
        "not a row",
        {"scene_id": 3, "pictures": "c.png"}
    ]})"}});
    auto table = std::make_shared<KQSceneIdToPicturesTable>();
    table->Load(kPath);
    // "b.png" is listed twice for scene 2 but kept once, as the answer is a set.
    EXPECT_EQ(table->getPictures(2), (Pictures{"a.png", "b.png"}));
    // This row follows the one that is not an object, so reading continues after a skipped row.
    EXPECT_EQ(table->getPictures(3), (Pictures{"c.png"}));
}

TEST_F(KQSceneIdToPicturesTableTest, AnAnswerStaysValidAcrossLaterCalls) {
    installPackage({{kPath, R"({"objects": [
        {"scene_id": 1, "pictures": "a.png"},
        {"scene_id": 2, "pictures": "b.png"}
    ]})"}});
    auto table = std::make_shared<KQSceneIdToPicturesTable>();
    table->Load(kPath);
    // Held as references on purpose: with copies the test would pass even if a later call changed
    // or moved the earlier answers. The query for scene 5, which has no row, must not disturb them
    // either.
    const Pictures& first = table->getPictures(1);
    const Pictures& second = table->getPictures(2);
    table->getPictures(5);
    EXPECT_EQ(first, (Pictures{"a.png"}));
    EXPECT_EQ(second, (Pictures{"b.png"}));
}

TEST_F(KQSceneIdToPicturesTableTest, AMissingSceneGivesNoPicturesAndAnErrorLine) {
    installPackage({{kPath, R"({"objects": [{"scene_id": 1, "pictures": "a.png"}]})"}});
    auto table = std::make_shared<KQSceneIdToPicturesTable>();
    table->Load(kPath);
    LogCapture capture;
    EXPECT_TRUE(table->getPictures(9).empty());
    // The full list is compared, so a missing scene logs one line and nothing else.
    EXPECT_EQ(capture.lines(),
              (std::vector<testing_support::LogLine>{
                  {2, "getPictures:53, can not file the pictures of a specific scene"}}));
}

TEST_F(KQSceneIdToPicturesTableTest, AMemberOfTheWrongFormIsLoggedAndReadAsEmpty) {
    installPackage({{kPath, R"({"objects": [{"scene_id": "one", "pictures": ["a.png"]}]})"}});
    auto table = std::make_shared<KQSceneIdToPicturesTable>();
    // Capturing starts before the load, because the members are checked while the rows are read.
    LogCapture capture;
    table->Load(kPath);
    EXPECT_TRUE(capture.contains("table row: member scene_id is not an integer", 2));
    EXPECT_TRUE(capture.contains("table row: member pictures is not a text", 2));
    // The row is still added: "one" reads as scene 0 and the list as an empty text, so scene 0
    // holds one empty name and not an empty set.
    EXPECT_EQ(table->getPictures(0), (Pictures{""}));
}

}  // namespace
