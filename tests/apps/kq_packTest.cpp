// kq_pack (KQ_PACK_BINARY) run on small source trees: what it writes, and that a defect of its
// input leaves no package.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/zip/ZipArchive.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/TempDir.h"

namespace {

// Reaches the tool through the settings file alone. The tests open the archives with it and check
// that the description does not give it away.
constexpr const char* kPassword = "pack-test-pw";
// Differs from kPassword, so a test can show that an event archive opens with this one and not
// with the other.
constexpr const char* kEventPassword = "event-test-pw";

// SetUp() lays out a settings file and a small source tree, Pack() runs the tool on them, and
// Exists() and Errors() look at what it left. The output goes to "out" under m_dir. Pack() does
// not clear that folder, so a test that checks for a missing package must start without one or
// remove it first.
class KQPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the game password is set here. The event tests write deploy.json again with the
        // settings they need.
        m_dir.write("deploy.json", std::string("{\"game_data_password\": \"") + kPassword + "\"}");
        m_dir.write("src/tables/b.json", "{\"objects\": [1]}");
        m_dir.write("src/tables/a.json", "{\"objects\": []}");
        m_dir.write("src/notes.txt", "not json");
    }

    // options go before the settings ("--event week_event.zip").
    int Pack(const std::string& settings, const std::vector<std::string>& entries,
             const std::string& options = "") const {
        // The options stand unquoted so that the shell splits "--event week_event.zip" into two
        // arguments, while the paths and entries are quoted and stay whole. With no entries the
        // command ends after the three paths, which is itself one of the refused cases.
        std::string command = std::string(KQ_PACK_BINARY) + " " + options + " '" +
                              m_dir.file(settings) + "' '" + m_dir.file("src") + "' '" +
                              m_dir.file("out") + "'";
        for (const std::string& entry : entries) {
            command += " '" + entry + "'";
        }
        command += " >/dev/null 2>'" + m_dir.file("errors.txt") + "'";
        // This is the raw status of std::system: 0 for success, otherwise to be read with
        // WEXITSTATUS when the code itself counts.
        return std::system(command.c_str());
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(m_dir.file(name)); }
    std::string Errors() const { return m_dir.read("errors.txt"); }

    testing_support::TempDir m_dir;
};

TEST_F(KQPackTest, PacksTheEntriesEncipheredAndDescribesThem) {
    ASSERT_EQ(Pack("deploy.json", {"tables/b.json", "tables/a.json", "notes.txt"}), 0);
    engine::ZipArchive archive;
    ASSERT_TRUE(archive.open(m_dir.file("out/game_data.zip")));
    // The entries were given as b, a, notes, yet they are listed in name order, so the order of
    // the arguments does not show.
    EXPECT_EQ(archive.entries(),
              (std::vector<std::string>{"notes.txt", "tables/a.json", "tables/b.json"}));
    EXPECT_EQ(archive.read("tables/b.json", kPassword), "{\"objects\": [1]}");
    // An enciphered entry must not open without a password. The wrong one tried next has twelve
    // characters like kPassword, so it is not its length that gives it away.
    EXPECT_FALSE(archive.read("tables/b.json", ""));
    EXPECT_FALSE(archive.read("tables/b.json", "wrong-passwd"));

    Json::Value description;
    ASSERT_TRUE(ParseJsonText(m_dir.read("out/game_data.json"), description, false));
    // The hash is taken over the archive as it lies on disk, so it can be compared with the
    // description only once the archive is complete. All six groups carry the same value, as there
    // is one archive.
    const std::string hash = QorCrypto::CalcMD5(m_dir.read("out/game_data.zip"));
    for (const char* group : {"0", "1", "2", "3", "4", "5"}) {
        EXPECT_EQ(description[group]["hash"], hash) << group;
    }
    EXPECT_EQ(m_dir.read("out/game_data.json").find(kPassword), std::string::npos);
    // The temporary names must be gone after a successful run, for the archive as well as for its
    // description.
    EXPECT_FALSE(Exists("out/game_data.zip.tmp"));
    EXPECT_FALSE(Exists("out/game_data.json.tmp"));
}

TEST_F(KQPackTest, ADefectiveInputLeavesNoPackage) {
    m_dir.write("src/broken.json", "{\"objects\": [");
    m_dir.write("no_password.json", "{\"other\": \"x\"}");
    // The broken entry comes after a good one, so a package with just the good entry would also
    // fail the test. "../deploy.json" does exist next to the source folder, which means it has to
    // be refused for its place and not because it is missing.
    const struct {
        const char* name;
        const char* settings;
        std::vector<std::string> entries;
    } cases[] = {
        {"broken JSON entry", "deploy.json", {"tables/a.json", "broken.json"}},
        {"missing entry", "deploy.json", {"tables/none.json"}},
        {"entry outside the source folder", "deploy.json", {"../deploy.json"}},
        {"absolute entry", "deploy.json", {"/etc/hostname"}},
        {"no password", "no_password.json", {"tables/a.json"}},
        {"no settings file", "none.json", {"tables/a.json"}},
        {"no entries", "deploy.json", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Pack(c.settings, c.entries), 0);
        EXPECT_FALSE(Exists("out/game_data.zip"));
        EXPECT_FALSE(Exists("out/game_data.json"));
    }
}

// The game stops on these rows, so the packer must refuse them: named by table, row and reason.
TEST_F(KQPackTest, ATableRowTheGameStopsOnLeavesNoPackage) {
    // A row that passes the checks. It is reused as row 1 in a case below, so that the refusal
    // must name row 2.
    const std::string level = R"({"ID": 1, "LevelType": 0, "LevelFile": "levels/a.bin",
                                  "AvaiableItems": "1,1,1,1,1", "LevelBoostItems": "0,1"})";
    const std::string intro = R"({"name": "a", "operation": "switch", "parameter": "3,4,3,5"})";
    m_dir.write("src/tables/level_table.json", "{\"objects\": [" + level + "]}");
    m_dir.write("src/tables/introduction.json", "{\"objects\": [" + intro + "]}");
    m_dir.write("src/tables/string.json", R"({"objects": [{"key": "a", "value": "b"}]})");
    // The good tables must pack first; otherwise the refusals below could come from these rows and
    // not from the defects.
    ASSERT_EQ(Pack("deploy.json",
                   {"tables/level_table.json", "tables/introduction.json", "tables/string.json"}),
              0)
        << Errors();
    // Removes the package just made, or the checks for a missing one would find it.
    std::filesystem::remove_all(m_dir.file("out"));

    // Rows are counted from 1. Most reasons give the number found and the limit: "a,b" names 2
    // files where level type 3 takes 3, and "1,2" gives 2 numbers, not 5. The ID 10000 is the
    // first one above the limit of 9999 for this table.
    const struct {
        const char* entry;
        std::string table;
        const char* reason;
    } cases[] = {
        {"tables/level_table.json",
         "{\"objects\": [" + level + R"(, {"ID": 2, "LevelType": 3, "LevelFile": "a,b"}]})",
         "row 2: LevelFile names 2 files; level type 3 takes 3"},
        {"tables/level_table.json", R"({"objects": [{"ID": 2, "LevelType": "0"}]})",
         "row 1: LevelType is not an integer"},
        {"tables/level_table.json",
         R"({"objects": [{"ID": 3, "LevelType": 0, "LevelFile": "a", "AvaiableItems": "1,2"}]})",
         "row 1: AvaiableItems gives 2 numbers, not 5"},
        {"tables/level_table.json",
         R"({"objects": [{"ID": 10000, "LevelType": 4, "LevelFile": ""}]})",
         "row 1: ID 10000 is above 9999"},
        {"tables/level_table.json",
         R"({"objects": [{"ID": 5, "LevelType": 4, "LevelBoostItems": "1,1,1,1,1"}]})",
         "row 1: LevelBoostItems gives 5 flags, at most 4"},
        {"tables/level_table.json", R"({"rows": []})", "has no \"objects\" array"},
        {"tables/introduction.json", "{\"objects\": [" + intro + ", 7]}",
         "row 2: the row is not an object"},
        {"tables/introduction.json",
         R"({"objects": [{"name": "b", "operation": "tap_item", "parameter": "2"}]})",
         "row 1: parameter \"2\" of operation tap_item gives 1 numbers"},
        {"tables/introduction.json",
         R"({"objects": [{"name": "c", "inputareapos_type": "cellmap", "inputareapos": "1,2,3"}]})",
         "row 1: input area \"1,2,3\" of type cellmap gives 3 numbers, not 4"},
        {"tables/string.json", R"({"objects": [{"key": "a", "value": "b"}, []]})",
         "rewards object is not correct: 2/2"},
        {"tables/merchandise.json",
         R"({"objects": [{"merchandise_id": 1, "name": "life", "price_type": "crystal",
                          "price_number": 9}, 3]})",
         "row 2: the row is not an object"},
        {"tables/locale/english.json", R"({"words": []})", "No reward object found in file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Replaces the good table of that name, if there is one, with the defective one. Only this
        // entry and the harmless tables/a.json are then packed.
        m_dir.write(std::string("src/") + c.entry, c.table);
        EXPECT_EQ(WEXITSTATUS(Pack("deploy.json", {"tables/a.json", c.entry})), 1);
        EXPECT_FALSE(Exists("out/game_data.zip"));
        EXPECT_FALSE(Exists("out/game_data.json"));
        const std::string errors = Errors();
        // The search text joins entry, row and reason, so the right reason given for another table
        // does not pass.
        EXPECT_NE(errors.find(std::string(c.entry) + " is refused: " + c.reason), std::string::npos)
            << errors;
        std::filesystem::remove(m_dir.file(std::string("src/") + c.entry));
    }
}

TEST_F(KQPackTest, AnEventArchiveTakesTheEventPasswordAndHasNoDescription) {
    // Both passwords are set, so the tool has to choose the event one because of the option and
    // not for lack of another.
    m_dir.write("deploy.json", std::string("{\"game_data_password\": \"") + kPassword +
                                   "\", \"event_data_password\": \"" + kEventPassword + "\"}");
    // The ID lies above 10000, which the table of this event asks for, while the world's level
    // table stops at 9999.
    const std::string table = R"({"objects": [{"ID": 10001, "LevelType": 0, "LevelFile": "a",
                                               "AvaiableItems": "1,1,1,1,1"}]})";
    m_dir.write("src/week_level.json", table);
    ASSERT_EQ(Pack("deploy.json", {"week_level.json"}, "--event week_event.zip"), 0) << Errors();
    engine::ZipArchive archive;
    ASSERT_TRUE(archive.open(m_dir.file("out/week_event.zip")));
    // The entry must come back byte for byte, and the game password must not open it.
    EXPECT_EQ(archive.read("week_level.json", kEventPassword), table);
    EXPECT_FALSE(archive.read("week_level.json", kPassword));
    EXPECT_FALSE(Exists("out/game_data.json"));
    EXPECT_FALSE(Exists("out/game_data.zip"));
    EXPECT_FALSE(Exists("out/week_event.zip.tmp"));
}

TEST_F(KQPackTest, AnEventArchiveWithARowTheLoaderStopsOnOrABadNameIsNotWritten) {
    // Each settings file holds just one password. only_data.json therefore shows that the game
    // password does not stand in for a missing event password.
    m_dir.write("deploy.json",
                std::string("{\"event_data_password\": \"") + kEventPassword + "\"}");
    m_dir.write("only_data.json", std::string("{\"game_data_password\": \"") + kPassword + "\"}");
    // The lower bounds are exclusive: ID 20000 is refused as "not above 20000", so 20001 would be
    // the first in range. The last two cases pack a plain text file, so no table row can be the
    // cause of their refusal.
    const struct {
        const char* name;
        const char* settings;
        const char* archive;
        const char* entry;
        std::string table;
        const char* error;
    } cases[] = {
        {"a world id", "deploy.json", "week_event.zip", "week_level.json",
         R"({"objects": [{"ID": 12, "LevelType": 0, "LevelFile": "a", "AvaiableItems": "1,1,1,1,1"}]})",
         "week_level.json is refused: row 1: ID 12 is not above 10000"},
        {"four item numbers", "deploy.json", "week_event.zip", "week_level.json",
         R"({"objects": [{"ID": 10002, "LevelType": 4, "LevelFile": "", "AvaiableItems": "0,0,0,0"}]})",
         "week_level.json is refused: row 1: AvaiableItems gives 4 numbers, not 5"},
        {"a tournament id", "deploy.json", "balloon_event.zip", "balloon_level.json",
         R"({"objects": [{"ID": 20000, "LevelType": 5, "LevelFile": "a", "AvaiableItems": "1,1,1,1,1"}]})",
         "balloon_level.json is refused: row 1: ID 20000 is not above 20000"},
        {"a name outside the folder", "deploy.json", "../week_event.zip", "notes.txt", "x",
         "refused archive name ../week_event.zip"},
        {"no event password", "only_data.json", "week_event.zip", "notes.txt", "x",
         "has no event_data_password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_dir.write(std::string("src/") + c.entry, c.table);
        EXPECT_NE(Pack(c.settings, {c.entry}, std::string("--event ") + c.archive), 0);
        EXPECT_FALSE(Exists(std::string("out/") + c.archive));
        // For "../week_event.zip" the check above goes through "out", which fails to resolve when
        // that folder was never made, even if the archive had been written. This one looks
        // directly at the place the name leads to.
        EXPECT_FALSE(Exists("week_event.zip"));
        EXPECT_NE(Errors().find(c.error), std::string::npos) << Errors();
    }
}

}  // namespace
