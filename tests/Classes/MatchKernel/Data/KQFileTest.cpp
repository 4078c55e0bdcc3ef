/*
 * Checks the file classes that read and write through the engine's paths and the two sources that
 * feed a QorMemFile. KQEngineFile opens a file by name, while EngineFileSource and
 * KQZIPCustomSource supply the content when a memory file is opened on them. A zip source needs
 * Init with a path and a password first. The tests also follow the failing paths: missing files, a
 * wrong password, and an archive that is absent or unreadable.
 */
#include "Classes/MatchKernel/Data/KQFile.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Data/ZipBuilder.h"
#include "support/Engine/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;
using testing_support::ZipBuilder;

// Sizes the buffer from GetLength and then reads that many bytes. The result of Read is ignored,
// but a short read leaves zero bytes in the string, so the comparison in the test still fails.
std::string ReadWhole(QorIFile& file) {
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<unsigned>(bytes.size()),
              static_cast<unsigned>(bytes.size()));
    return bytes;
}

class KQFileTest : public testing_support::EngineFixture {};

TEST_F(KQFileTest, EngineFileOpensTheNameTheSearchPathsResolve) {
    // The same name exists in two folders with different content, so the text that comes back
    // tells which one won: respub goes before origin.
    asset("origin/levels/1.bin", "origin copy");
    asset("respub/levels/1.bin", "patched");
    KQEngineFile file;
    ASSERT_TRUE(file.Open("levels/1.bin", "rb"));
    EXPECT_EQ(file.GetFileName(), "levels/1.bin");
    EXPECT_EQ(ReadWhole(file), "patched");
}

TEST_F(KQFileTest, EngineFileLogsTheNameAndTheFullPathWhenItCannotOpen) {
    LogCapture capture;
    KQEngineFile missing;
    EXPECT_FALSE(missing.Open("levels/9.bin", "rb"));
    // The full path in the line is blank, because the search found no file for the name.
    EXPECT_TRUE(
        capture.contains("Failed to open file: levels/9.bin with fullpath of:  (Reason: 2)\n"));
}

TEST_F(KQFileTest, EngineFileWritesIntoTheWritableFolder) {
    {
        // The block ends the life of the file object before the content is read back, so the test
        // does not depend on an open file being flushed.
        KQEngineFile file;
        ASSERT_TRUE(file.Open(writable("out.json").c_str(), "wb"));
        EXPECT_EQ(file.Write("{}", 2), 2u);
    }
    EXPECT_EQ(m_dir.read("writable/out.json"), "{}");
}

TEST_F(KQFileTest, EngineFileSourceServesWholeFilesToAMemoryFile) {
    asset("data-origin/tables/a.json", "[1,2]");
    EngineFileSource source;
    QorMemFile file(&source);
    ASSERT_TRUE(file.Open("tables/a.json", "rb"));
    EXPECT_EQ(ReadWhole(file), "[1,2]");

    QorMemFile missing(&source);
    EXPECT_FALSE(missing.Open("tables/none.json", "rb"));
    EXPECT_EQ(missing.GetLength(), 0);
}

TEST_F(KQFileTest, CustomZipSourceDeciphersEntriesWithItsPassword) {
    const std::string zipPath = writable("week_event.zip");
    ZipBuilder().add("week/desc.json", "{\"week\":1}").password("test-pass").writeTo(zipPath);

    KQZIPCustomSource source;
    ASSERT_TRUE(source.Init(zipPath.c_str(), "test-pass"));
    QorMemFile file(&source);
    ASSERT_TRUE(file.Open("week/desc.json", "rb"));
    EXPECT_EQ(ReadWhole(file), "{\"week\":1}");
    QorMemFile missing(&source);
    EXPECT_FALSE(missing.Open("week/none.json", "rb"));

    KQZIPCustomSource wrong;
    // Init accepts a wrong password; the mismatch shows when an entry is opened.
    ASSERT_TRUE(wrong.Init(zipPath.c_str(), "not-the-pass"));
    QorMemFile refused(&wrong);
    EXPECT_FALSE(refused.Open("week/desc.json", "rb"));
}

TEST_F(KQFileTest, CustomZipSourceInitFailsOnAnArchiveItCannotRead) {
    LogCapture capture;
    KQZIPCustomSource missing;
    EXPECT_FALSE(missing.Init(writable("none.zip").c_str(), "x"));
    KQZIPCustomSource broken;
    const std::string notZip = writable("broken.zip");
    m_dir.write("writable/broken.zip", "not a zip");
    EXPECT_FALSE(broken.Init(notZip.c_str(), "x"));
    EXPECT_TRUE(capture.contains("KQZIPCustomSource::Init, cannot open zip file", 2));
}

// A downloaded archive that did not open must not stop the game at its first read.
TEST_F(KQFileTest, CustomZipSourceWithoutAnArchiveFindsNothing) {
    m_dir.write("writable/broken.zip", "not a zip");
    LogCapture capture;
    KQZIPCustomSource source;
    // The source is used on purpose after its Init has failed. Opening a file on it has to return
    // false and log the requested name.
    ASSERT_FALSE(source.Init(writable("broken.zip").c_str(), "x"));
    QorMemFile file(&source);
    EXPECT_FALSE(file.Open("week/desc.json", "rb"));
    EXPECT_TRUE(capture.contains("KQZIPCustomSource, no archive open to read week/desc.json", 2));
}

}  // namespace
