/*
 * Exercises the start of the package manager, which serves table files out of a zip archive. The
 * app ships an archive with a description that holds its hash; the start decides whether the
 * writable pair is kept or replaced by the app's. Tests lay out these files first and then call
 * GetInstance, since the first call does the copying and opening. The entries they read afterwards
 * say "kept", "old" or "app" to tell which archive is in use.
 */
#include "Classes/MatchKernel/Data/KQZipFileMan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/MatchKernel/Data/KQFile.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "support/Data/DataPackageFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

class KQZipFileManTest : public testing_support::DataPackageFixture {
protected:
    std::string Entry(const char* name) {
        unsigned long size = 0;
        auto data = KQZIPFileMgr::GetInstance()->getFileData(name, &size);
        return data ? std::string(reinterpret_cast<const char*>(data.get()), size) : "<none>";
    }

    // A writable pair as an earlier start left it.
    void writablePackage(const std::string& zipBytes, const std::string& hash,
                         const std::string& packageName) {
        // Bytes and hash are given separately, so a test can write a description whose hash does
        // not belong to the archive beside it.
        m_dir.write("writable/game_data.zip", zipBytes);
        m_dir.write("writable/game_data.json", description(hash, 1, packageName));
    }
};

TEST_F(KQZipFileManTest, FirstStartCopiesBothFilesAndServesTheEntries) {
    LogCapture capture;
    installPackage({{"tables/game_cfg.json", "{\"objects\": []}"}});
    EXPECT_EQ(Entry("tables/game_cfg.json"), "{\"objects\": []}");
    EXPECT_EQ(m_dir.read("writable/game_data.zip"), m_dir.read("assets/origin/game_data.zip"));
    EXPECT_EQ(m_dir.read("writable/game_data.json"), m_dir.read("assets/origin/game_data.json"));
    EXPECT_TRUE(KQZIPFileMgr::GetInstance()->fileExists("tables/game_cfg.json"));
    EXPECT_FALSE(KQZIPFileMgr::GetInstance()->fileExists("tables/none.json"));
    EXPECT_EQ(Entry("tables/none.json"), "<none>");
    EXPECT_TRUE(capture.contains("Init, Init succeed", 0));
    EXPECT_FALSE(capture.contains(kPassword));
}

TEST_F(KQZipFileManTest, EqualHashesKeepTheWritablePair) {
    const std::string hash = installPackage({{"a.json", "app"}});
    // The writable archive has other contents than the app's but claims the app's hash. Still
    // reading "kept" shows that the hash is taken from the descriptions and not worked out from
    // the archive.
    writablePackage(packageBytes({{"a.json", "kept"}}), hash, "");
    EXPECT_EQ(Entry("a.json"), "kept");
}

struct ReplaceCase {
    const char* name;
    std::string writablePackageName;
    std::string appPackageName;
    const char* expected;
};

TEST_F(KQZipFileManTest, DifferentHashesReplaceOnlyWhenThePackageBelongsToThisApp) {
    const ReplaceCase cases[] = {
        {"own package", "", "com.tarnik.pebbleon", "app"},
        {"foreign package", "", "com.other.app", "kept"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        installPackage({{"a.json", "app"}}, 2, c.appPackageName);
        // The hash 0123 differs from the app's in both cases, so the package name in the app's
        // description alone decides.
        writablePackage(packageBytes({{"a.json", "kept"}}), "0123", c.writablePackageName);
        EXPECT_EQ(Entry("a.json"), c.expected);
    }
}

TEST_F(KQZipFileManTest, UnreadableWritableDescriptionIsReplaced) {
    installPackage({{"a.json", "app"}});
    m_dir.write("writable/game_data.zip", packageBytes({{"a.json", "old"}}));
    m_dir.write("writable/game_data.json", "{ not json");
    EXPECT_EQ(Entry("a.json"), "app");
}

TEST_F(KQZipFileManTest, InitRemovesDownloadedFiles) {
    installPackage({{"a.json", "app"}});
    m_dir.write("writable/game_data.zip.down", "zip");
    m_dir.write("writable/game_data.json.down", "{}");
    // Creating the manager is enough to clear them; no entry has to be read.
    KQZIPFileMgr::GetInstance();
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("writable/game_data.zip.down")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("writable/game_data.json.down")));
}

// A copy of the archive that fails must not leave a description beside the old archive
// that vouches for it: the next start has to copy again.
TEST_F(KQZipFileManTest, AFailedArchiveCopyLeavesNoDescriptionSoTheNextStartCopiesAgain) {
    const std::string hash = installPackage({{"a.json", "app"}});
    writablePackage("cut", "old-hash", "");
    // The archive cannot be moved into place while a folder stands at its name.
    std::filesystem::remove(m_dir.file("writable/game_data.zip"));
    // The folder has a child because a plain remove would delete an empty one and clear the way.
    std::filesystem::create_directories(m_dir.file("writable/game_data.zip/blocked"));
    {
        LogCapture capture;
        KQZIPFileMgr::GetInstance();
    }
    // The old description is gone even though the new archive never arrived, and no temporary copy
    // is left either.
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("writable/game_data.json")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("writable/game_data.zip.tmp")));

    std::filesystem::remove_all(m_dir.file("writable/game_data.zip"));
    // Purge drops the manager, so the next GetInstance runs the start again.
    KQZIPFileMgr::Purge();
    EXPECT_EQ(Entry("a.json"), "app");
    EXPECT_EQ(QorCrypto::CalcMD5(m_dir.read("writable/game_data.zip")), hash);
}

// Equal hashes keep the writable pair, so only the archive itself can tell it is damaged.
TEST_F(KQZipFileManTest, AWritableArchiveThatDoesNotOpenIsReplacedByTheAppsOwn) {
    const struct {
        const char* name;
        bool writableFolderBlocked;
    } cases[] = {{"copied again", false}, {"read from the app", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string hash = installPackage({{"a.json", "app"}});
        const std::string whole = packageBytes({{"a.json", "kept"}});
        // Two kinds of damage: bytes that are no zip, and a real archive cut after 40 bytes, which
        // loses the directory a zip keeps at its end.
        for (const std::string& damaged : {std::string("not a zip"), whole.substr(0, 40)}) {
            KQZIPFileMgr::Purge();
            writablePackage(damaged, hash, "");
            if (c.writableFolderBlocked) {
                // A non-empty folder at the temporary name keeps the copy from being written, so
                // the entry has to come straight from the app's archive.
                std::filesystem::create_directories(m_dir.file("writable/game_data.zip.tmp/x"));
            }
            {
                LogCapture capture;
                EXPECT_EQ(Entry("a.json"), "app");
                EXPECT_TRUE(capture.contains(
                    "writable/game_data.zip does not open; taking the app's own", 2));
                EXPECT_FALSE(capture.contains("cannot open the data package"));
            }
            std::filesystem::remove_all(m_dir.file("writable/game_data.zip.tmp"));
            // The next start that can write the copy is clean.
            KQZIPFileMgr::Purge();
            // In the blocked case this is the start that can write the copy. It must not stumble
            // over the damaged archive again, hence no second warning.
            LogCapture capture;
            EXPECT_EQ(Entry("a.json"), "app");
            EXPECT_FALSE(capture.contains("does not open"));
        }
    }
}

TEST_F(KQZipFileManTest, AMissingAppArchiveCopiesNothing) {
    LogCapture capture;
    installPackage({{"a.json", "app"}});
    std::filesystem::remove(m_dir.file("assets/origin/game_data.zip"));
    KQZIPFileMgr::GetInstance();
    // A description without its archive would make a later start believe the pair is up to date.
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("writable/game_data.json")));
    EXPECT_TRUE(capture.contains("Read file game_data.zip failed"));
    EXPECT_TRUE(capture.contains("cannot open the data package", 2));
}

TEST_F(KQZipFileManTest, WithoutAnOpenPackageReadsAreFatal) {
    // No package is installed in this test, so the manager has nothing to open and the first read
    // ends the process.
    EXPECT_FATAL(
        {
            LogCapture capture;
            unsigned long size = 0;
            KQZIPFileMgr::GetInstance()->getFileData("a.json", &size);
        },
        "Zip file must be exist!");
    EXPECT_DEATH(
        {
            LogCapture capture;
            KQZIPFileMgr::GetInstance()->fileExists("a.json");
        },
        "Classes/MatchKernel/Data/KQZipFileMan\\.cpp:[0-9]+\n");
}

TEST_F(KQZipFileManTest, TheMemoryFileSourceReadsThePackage) {
    installPackage({{"tables/sound.json", "{\"objects\": []}"}});
    KQZIPFileMgrSource source;
    QorMemFile file(&source);
    ASSERT_TRUE(file.Open("tables/sound.json", "rb"));
    // The contents {"objects": []} are 15 bytes long.
    EXPECT_EQ(file.GetLength(), 15);
    QorMemFile missing(&source);
    EXPECT_FALSE(missing.Open("tables/none.json", "rb"));
}

}  // namespace
