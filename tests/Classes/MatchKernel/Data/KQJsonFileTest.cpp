/*
 * Tests reading and writing JSON files, from the plain helpers up to saved records and a reader
 * that reports its failures. The helpers work on real files in the fixture's folders, either by
 * full path or through the search paths. Saved records use the same round trip through a path
 * supplied by the subclass. The reporting reader works on a source held in memory and returns a
 * status, with log lines added only if a report is passed.
 */
#include "Classes/MatchKernel/Data/KQJsonFile.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Data/QorJsonSavedData.h"
#include "support/Data/MemorySource.h"
#include "support/Engine/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

class KQJsonFileTest : public testing_support::EngineFixture {};

TEST_F(KQJsonFileTest, WritesStyledTextAndReadsItBack) {
    Json::Value value;
    value["version"] = 3;
    value["name"] = "demo";
    const std::string path = writable("saved.json");
    ASSERT_TRUE(WriteJsonToFile(path.c_str(), value));
    // Pins the exact text: members sorted by name although "version" was set first, three spaces
    // of indentation and a final newline.
    EXPECT_EQ(m_dir.read("writable/saved.json"),
              "{\n   \"name\" : \"demo\",\n   \"version\" : 3\n}\n");
    EXPECT_EQ(ReadJsonFromFile(path.c_str()), value);
    EXPECT_TRUE(IsFileExist(path));
    EXPECT_EQ(GetWritablePath(), m_dir.file("writable") + "/");
}

TEST_F(KQJsonFileTest, ReadsAssetsThroughTheSearchPaths) {
    // The file is created below origin/ but asked for without that folder, so it can be found only
    // through a search path. The leading comment line must not prevent parsing.
    asset("origin/config/config.json", "// view sizes\n{\"mapViewWidth\": 320}");
    EXPECT_EQ(ReadJsonFromFile("config/config.json")["mapViewWidth"].asInt(), 320);
    EXPECT_TRUE(IsFileExist("config/config.json"));
}

TEST_F(KQJsonFileTest, MissingOrBrokenFilesReadAsNull) {
    testing_support::LogCapture capture;
    EXPECT_TRUE(ReadJsonFromFile("config/none.json").isNull());
    asset("origin/config/broken.json", "{\"a\": ");
    // The text ends inside the object. A broken file reads as null just like a missing one, so
    // callers cannot tell the two apart by the result.
    EXPECT_TRUE(ReadJsonFromFile("config/broken.json").isNull());
    EXPECT_FALSE(IsFileExist("config/none.json"));
}

TEST_F(KQJsonFileTest, WriteFailsWhereNoFileCanBeMade) {
    testing_support::LogCapture capture;
    // The parent folders do not exist and are not created by the write, so opening the file fails.
    EXPECT_FALSE(WriteJsonToFile(writable("no/such/folder.json").c_str(), Json::Value(1)));
    EXPECT_TRUE(capture.contains("WriteJsonToFile, cannot open", 2));
}

// The smallest saved record: it supplies the path and the conversion both ways, while Save and
// Load come from the base class.
class ScoreRecord : public QorJsonSavedData {
public:
    explicit ScoreRecord(std::string path) : m_strPath(std::move(path)) {}
    Json::Value toJSON() const override {
        Json::Value value;
        value["m_iScore"] = m_iScore;
        return value;
    }
    void Parse(const Json::Value& value) override { m_iScore = value["m_iScore"].asInt(); }

    int m_iScore = 0;

protected:
    std::string GetFilePath() const override { return m_strPath; }

private:
    std::string m_strPath;
};

TEST_F(KQJsonFileTest, SavedDataRoundTripsThroughItsFile) {
    const std::string path = writable("score.json");
    ScoreRecord fresh(path);
    // Nothing has been saved yet, so loading reports false and leaves the default score.
    EXPECT_FALSE(fresh.Load());
    EXPECT_EQ(fresh.m_iScore, 0);

    ScoreRecord saved(path);
    saved.m_iScore = 1200;
    ASSERT_TRUE(saved.Save());
    // A separate object, so the score of 1200 can have arrived only through the file.
    ScoreRecord loaded(path);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.m_iScore, 1200);
}

// Each reader's own lines, with the path between their two texts; comments are kept.
TEST(KQReadJsonFileTest, ReadsAWholeFileOrLogsTheReadersLine) {
    testing_support::MemorySource source;
    source.add("tables/item.json", "// rows\n{\"objects\": [1]}");
    source.add("tables/broken.json", "{\"objects\": ");
    // The number logged with each line, then the text before and after the path for a file that
    // cannot be opened and for one that cannot be parsed. The first kind gives "Failed to open
    // file tables/none.json" followed by a newline.
    constexpr KQJsonFileReport kReport{
        2, {"Failed to open file ", "\n"}, {"Failed to parse from json file: ", ""}};

    testing_support::LogCapture capture;
    Json::Value root;
    EXPECT_EQ(KQReadJsonFile(source, "tables/item.json", root, &kReport), KQJsonFileStatus::kRead);
    EXPECT_EQ(root["objects"].size(), 1u);
    EXPECT_TRUE(capture.lines().empty());
    // The path reaches the source unchanged, and the file is opened in binary mode.
    EXPECT_EQ(source.requests().back(),
              (std::pair<std::string, std::string>{"tables/item.json", "rb"}));

    EXPECT_EQ(KQReadJsonFile(source, "tables/none.json", root, &kReport),
              KQJsonFileStatus::kNotOpened);
    EXPECT_EQ(KQReadJsonFile(source, "tables/broken.json", root, &kReport),
              KQJsonFileStatus::kNotParsed);
    const std::vector<testing_support::LogLine> lines = capture.lines();
    // At least two lines instead of exactly two: only the first and the last are pinned, which
    // leaves room for others between them.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(),
              (testing_support::LogLine{2, "Failed to open file tables/none.json\n"}));
    EXPECT_EQ(lines.back(),
              (testing_support::LogLine{2, "Failed to parse from json file: tables/broken.json"}));

    // Without a report the status alone tells.
    capture.clear();
    EXPECT_EQ(KQReadJsonFile(source, "tables/none.json", root, nullptr),
              KQJsonFileStatus::kNotOpened);
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
