/*
 * Checks how file names turn into paths and bytes, over a folder on disk and over a tree held in
 * memory. A relative name is tried under each search path in order and then under the root, while
 * an absolute path is taken only inside the asset root or the writable folder. The tests share one
 * FileUtils, so where files are needed a tree is mounted before they are asked for. The captured
 * log is part of the result: a miss gives a warning, a refused name an error.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineReset.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::FileUtils;
using testing_support::EngineLogCapture;
using testing_support::LogLine;
using testing_support::TempDir;

const std::vector<std::string> kGameSearchPaths = {"respub", "data-origin", "origin"};

// Each file's bytes are its own name, so a read shows which copy was found.
std::map<std::string, std::string> selfNamed(const std::vector<std::string>& names) {
    std::map<std::string, std::string> files;
    for (const std::string& name : names) {
        files[name] = name;
    }
    return files;
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the new one is set; an unset variable stays nullopt, so
        // the destructor can tell it from an empty one.
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        set(value);
    }
    ~ScopedEnv() { set(m_old ? m_old->c_str() : nullptr); }

private:
    void set(const char* value) {
        if (value != nullptr) {
            setenv(m_name.c_str(), value, 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

    std::string m_name;
    std::optional<std::string> m_old;
};

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(files().setWritablePath(m_temp.file("writable")));
        // Drops any line written while the folder was set up, so tests count only their own.
        m_log.clear();
    }

    FileUtils& files() { return FileUtils::shared(); }

    // An asset root at <dir>/assets holding the files; beside it lie files outside the root.
    void mountDisk(const std::map<std::string, std::string>& tree, const TempDir& dir) {
        // Made first because setAssetRoot refuses a folder that is not there, and an empty tree
        // would write no file to create it.
        std::filesystem::create_directories(dir.file("assets"));
        for (const auto& [name, bytes] : tree) {
            dir.write("assets/" + name, bytes);
        }
        ASSERT_TRUE(files().setAssetRoot(dir.file("assets")));
    }
    void mountDisk(const std::map<std::string, std::string>& tree) { mountDisk(tree, m_temp); }

    void mount(bool memory, const std::map<std::string, std::string>& tree, const TempDir& dir) {
        if (memory) {
            files().mountMemory(tree);
        } else {
            mountDisk(tree, dir);
        }
    }

    TempDir m_temp;
    EngineLogCapture m_log;
};

// The hit is relative to the root and, as each file holds its own name, is also the expected
// content.
struct SearchCase {
    std::vector<std::string> present;
    std::string name;
    std::string hit;
};

// The folder part of a name is kept under each search path, so respub/b.png is no match for
// ui/b.png. In the last case ./ui//b.png is tidied to ui/b.png before the search.
const SearchCase kSearchCases[] = {
    {{"respub/a.json", "data-origin/a.json", "origin/a.json", "a.json"}, "a.json", "respub/a.json"},
    {{"data-origin/a.json", "origin/a.json", "a.json"}, "a.json", "data-origin/a.json"},
    {{"origin/a.json", "a.json"}, "a.json", "origin/a.json"},
    {{"a.json", "other/a.json"}, "a.json", "a.json"},
    {{"origin/ui/b.png", "ui/b.png", "respub/b.png"}, "ui/b.png", "origin/ui/b.png"},
    {{"respub/ui/b.png"}, "./ui//b.png", "respub/ui/b.png"},
};

// The parameter picks the tree: true for memory, false for disk. Both must behave alike.
class FileUtilsSearchTest : public FileUtilsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FileUtilsSearchTest, FirstSearchPathHitWinsThenTheRoot) {
    for (const SearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.name + " -> " + c.hit);
        TempDir fresh;
        mount(GetParam(), selfNamed(c.present), fresh);
        files().setSearchPaths(kGameSearchPaths);
        const std::string full = files().fullPathFor(c.name);
        // The root ends in a separator in both kinds of tree, so the hit can be appended directly.
        EXPECT_EQ(full, files().assetRoot() + c.hit);
        EXPECT_TRUE(files().exists(c.name));
        EXPECT_EQ(files().readAll(c.name), c.hit);
        // A full path answered once is understood again.
        EXPECT_EQ(files().fullPathFor(full), full);
        EXPECT_EQ(files().readAll(full), c.hit);
    }
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_P(FileUtilsSearchTest, NotFoundGivesEmptyAndOneWarningExistsStaysQuiet) {
    mount(GetParam(), selfNamed({"respub/a.json"}), m_temp);
    files().setSearchPaths(kGameSearchPaths);
    // Asked first, while the log is still empty, because exists must not write a line for a plain
    // miss; fullPathFor and readAll write one each.
    EXPECT_FALSE(files().exists("missing.json"));
    EXPECT_TRUE(m_log.lines().empty());
    EXPECT_EQ(files().fullPathFor("missing.json"), "");
    EXPECT_EQ(m_log.lines(),
              (std::vector<LogLine>{{1, "FileUtils: file not found: missing.json"}}));
    m_log.clear();
    EXPECT_EQ(files().readAll("origin/missing.json"), std::nullopt);
    EXPECT_EQ(m_log.lines(),
              (std::vector<LogLine>{{1, "FileUtils: file not found: origin/missing.json"}}));
    // Folders are not files.
    EXPECT_FALSE(files().exists("respub"));
    EXPECT_FALSE(files().exists("."));
}

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, FileUtilsSearchTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Memory" : "Disk"; });

TEST_F(FileUtilsTest, SetSearchPathsReplacesTheListAndDropsBadEntries) {
    mountDisk(selfNamed({"respub/a.json", "origin/a.json"}));
    files().setSearchPaths({"respub"});
    EXPECT_EQ(files().readAll("a.json"), "respub/a.json");
    // Three entries are refused, one error each: ../up, /abs and a/../b, the last even though it
    // would stay inside the root. The others are tidied, so ./data//x becomes data/x.
    files().setSearchPaths({"origin/", "", "./data//x", "../up", "/abs", "a/../b"});
    EXPECT_EQ(files().searchPaths(), (std::vector<std::string>{"origin", "", "data/x"}));
    EXPECT_EQ(files().readAll("a.json"), "origin/a.json");
    EXPECT_EQ(m_log.lines().size(), 3u);
    for (const LogLine& line : m_log.lines()) {
        EXPECT_EQ(line.level, 2);
        EXPECT_TRUE(line.text.starts_with("FileUtils: refused search path")) << line.text;
    }
}

TEST_F(FileUtilsTest, HostileNamesAreRefusedWithOneErrorLineEach) {
    mountDisk(selfNamed({"respub/a.json"}));
    // These files really exist beside the root, so a wrongly accepted name would return their
    // content instead of a plain miss. assets-twin starts with the root folder's own name and
    // would pass a careless text comparison.
    m_temp.write("secret.txt", "secret");
    m_temp.write("assets-twin/secret.txt", "secret");
    files().setSearchPaths(kGameSearchPaths);
    const std::string root = files().assetRoot();
    const std::string outside[] = {
        "",
        "..",
        "../secret.txt",
        "respub/../../secret.txt",
        "respub/..",
        root + "../secret.txt",
        m_temp.file("secret.txt"),
        m_temp.file("assets-twin/secret.txt"),
        "/etc/passwd",
        std::string("respub/a.json\0/../../secret.txt", 31),
        "memory://respub/a.json",
    };
    for (const std::string& name : outside) {
        SCOPED_TRACE(name);
        m_log.clear();
        // Asked why, quietly.
        EXPECT_NE(files().refusalOf(name), "");
        EXPECT_EQ(files().fullPathFor(name), "");
        EXPECT_FALSE(files().exists(name));
        EXPECT_EQ(files().readAll(name), std::nullopt);
        const std::vector<LogLine> lines = m_log.lines();
        // One line each from fullPathFor, exists and readAll, so refusalOf wrote none.
        ASSERT_EQ(lines.size(), 3u);
        for (const LogLine& line : lines) {
            EXPECT_EQ(line.level, 2);
            EXPECT_TRUE(line.text.starts_with("FileUtils: refused file name")) << line.text;
        }
    }
    // Names that only look odd are fine.
    m_temp.write("assets/respub/..a", "dots");
    // Two dots count as a step up only when they are the whole part between slashes. The file is
    // found as respub/..a through the first search path.
    EXPECT_EQ(files().refusalOf("..a"), "");
    EXPECT_EQ(files().readAll("..a"), "dots");
    // A name longer than a file system allows must give an empty path and not an exception.
    EXPECT_EQ(files().fullPathFor(std::string(5000, 'x')), "");
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenInsideTheRootAndTheWritableFolder) {
    mountDisk(selfNamed({"origin/a.json"}));
    const std::string inRoot = files().assetRoot() + "origin/a.json";
    EXPECT_EQ(files().fullPathFor(inRoot), inRoot);
    EXPECT_EQ(files().fullPathFor(files().assetRoot() + "origin//./a.json"), inRoot);

    const std::string saved = files().writablePath() + "save/player.json";
    m_temp.write("writable/save/player.json", "{\"level\": 3}");
    EXPECT_EQ(files().fullPathFor(saved), saved);
    EXPECT_TRUE(files().exists(saved));
    EXPECT_EQ(files().readAll(saved), "{\"level\": 3}");
    EXPECT_TRUE(m_log.lines().empty());

    // Relative names never reach the writable folder.
    EXPECT_FALSE(files().exists("save/player.json"));
    // Inside, but not written yet: the path is already full, reading it is a plain miss.
    const std::string unwritten = files().writablePath() + "none.json";
    EXPECT_EQ(files().fullPathFor(unwritten), unwritten);
    EXPECT_FALSE(files().exists(unwritten));
    EXPECT_FALSE(files().readAll(unwritten).has_value());
    EXPECT_EQ(m_log.lines().back().level, 1);

    // With a memory tree, only the writable folder is open to absolute paths.
    files().mountMemory({{"origin/a.json", "memory"}});
    EXPECT_EQ(files().readAll(saved), "{\"level\": 3}");
    // The file is still on disk, but its folder stopped being the root when the memory tree was
    // mounted.
    EXPECT_FALSE(files().exists(inRoot));
}

TEST_F(FileUtilsTest, MemoryTreeSkipsBadNamesAndReplacesTheDiskTree) {
    mountDisk(selfNamed({"disk.json"}));
    // The two good names are kept and the other four get a log line each. The length 3 keeps the
    // zero byte inside the content of b.json.
    files().mountMemory({{"respub/a.json", "A"},
                         {"./b.json", std::string("B\0B", 3)},
                         {"../escape.json", "x"},
                         {"/abs.json", "x"},
                         {"", "x"},
                         {"folder/", "x"}});
    EXPECT_EQ(files().assetRoot(), "memory://");
    EXPECT_EQ(m_log.lines().size(), 4u);
    files().setSearchPaths({"respub"});
    EXPECT_EQ(files().fullPathFor("a.json"), "memory://respub/a.json");
    EXPECT_EQ(files().readAll("memory://respub/a.json"), "A");
    // Stored as ./b.json, found as b.json at the root because respub has none.
    EXPECT_EQ(files().readAll("b.json"), std::string("B\0B", 3));
    EXPECT_FALSE(files().exists("disk.json"));
    EXPECT_FALSE(files().exists("escape.json"));
    EXPECT_FALSE(files().exists("memory://../escape.json"));

    // Back to a disk tree: the memory files and their paths are gone.
    ASSERT_TRUE(files().setAssetRoot(m_temp.file("assets")));
    EXPECT_TRUE(files().exists("disk.json"));
    m_log.clear();
    EXPECT_FALSE(files().exists("memory://respub/a.json"));
    // exists is quiet about a plain miss, so this line shows that the old path was refused.
    EXPECT_EQ(m_log.lines().size(), 1u);
}

TEST_F(FileUtilsTest, AMissingAssetRootIsRefusedAndTheTreeKept) {
    mountDisk(selfNamed({"a.json"}));
    EXPECT_FALSE(files().setAssetRoot(m_temp.file("nowhere")));
    EXPECT_FALSE(files().setAssetRoot(m_temp.file("assets/a.json")));
    EXPECT_FALSE(files().setAssetRoot(""));
    EXPECT_EQ(m_log.lines().size(), 3u);
    EXPECT_EQ(files().readAll("a.json"), "a.json");
}

TEST_F(FileUtilsTest, WithoutAnyTreeNothingIsFound) {
    EXPECT_EQ(files().assetRoot(), "");
    EXPECT_EQ(files().fullPathFor("a.json"), "");
    EXPECT_EQ(m_log.lines(), (std::vector<LogLine>{{1, "FileUtils: file not found: a.json"}}));
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlashAndIsCreated) {
    const std::string dir = m_temp.file("deep/new/folder");
    ASSERT_TRUE(files().setWritablePath(dir));
    EXPECT_EQ(files().writablePath(), dir + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // A slash already present is not doubled.
    ASSERT_TRUE(files().setWritablePath(dir + "/"));
    EXPECT_EQ(files().writablePath(), dir + "/");

    // A file where the folder should be: refused, the previous folder kept.
    m_temp.write("blocker", "");
    EXPECT_FALSE(files().setWritablePath(m_temp.file("blocker/sub")));
    EXPECT_EQ(files().writablePath(), dir + "/");
    EXPECT_EQ(m_log.lines().size(), 1u);
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    // A relative XDG_DATA_HOME is ignored, so the third case ends up under HOME like the unset
    // one.
    const Case cases[] = {
        {m_temp.file("xdg"), m_temp.file("xdg") + "/glimmerwood/"},
        {std::nullopt, m_temp.file("home") + "/.local/share/glimmerwood/"},
        {"relative/xdg", m_temp.file("home") + "/.local/share/glimmerwood/"},
    };
    // HOME points into the temporary folder, because FileUtils creates the default folder on disk.
    ScopedEnv home("HOME", m_temp.file("home").c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome ? c.dataHome->c_str() : nullptr);
        // A separate instance is needed: SetUp has already given the shared one a writable folder.
        FileUtils fresh;
        EXPECT_EQ(fresh.writablePath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST_F(FileUtilsTest, TheSharedInstanceKeepsItsStateUntilReset) {
    files().setArchive("assets/gameres.001");
    files().setSearchPaths(kGameSearchPaths);
    EXPECT_EQ(&FileUtils::shared(), &files());
    EXPECT_EQ(FileUtils::shared().archive(), "assets/gameres.001");
    engine::resetForTests();
    EXPECT_EQ(FileUtils::shared().archive(), "");
    EXPECT_TRUE(FileUtils::shared().searchPaths().empty());
}

}  // namespace
