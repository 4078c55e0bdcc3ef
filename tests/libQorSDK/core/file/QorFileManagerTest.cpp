/*
 * Exercises QorFileManager's static calls on real files in a temporary folder that each test
 * creates for itself. A refused create, remove, move or copy must return false and also leave a
 * log entry naming the call, so a LogCapture is set up before the call expected to fail. Move and
 * copy run through one parameterized fixture, where a Transfer supplies the function to call and
 * tells whether the source should survive.
 */
#include "libQorSDK/core/file/QorFileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testing_support::LogCapture;
using testing_support::TempDir;

TEST(QorFileManagerTest, ExistenceOfFilesAndDirectories) {
    TempDir dir;
    LogCapture capture;
    EXPECT_TRUE(QorFileManager::fileExistsAtPath(dir.write("a.txt", "a")));
    EXPECT_TRUE(QorFileManager::fileExistsAtPath(dir.path().string()));
    EXPECT_FALSE(QorFileManager::fileExistsAtPath(dir.file("missing")));
    // The capture was live during all three queries, so a missing path has to be an ordinary false
    // answer that logs nothing.
    EXPECT_TRUE(capture.lines().empty());
}

TEST(QorFileManagerTest, CreateDirectoryMakesParentsAndAcceptsAnExistingOne) {
    TempDir dir;
    const std::string nested = dir.file("a/b/c");
    EXPECT_TRUE(QorFileManager::createDirectory(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(QorFileManager::createDirectory(nested));

    LogCapture capture;
    // Unlike an existing directory, a regular file already holding the name makes the call fail.
    EXPECT_FALSE(QorFileManager::createDirectory(dir.write("plain.txt", "x")));
    EXPECT_TRUE(capture.contains("QorFileManager::createDirectory", 2));
}

TEST(QorFileManagerTest, RemoveFileDeletesAndFailsOnAMissingOne) {
    TempDir dir;
    const std::string path = dir.write("a.txt", "a");
    EXPECT_TRUE(QorFileManager::removeFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));

    // Created after the successful removal, so the entry found below can come only from the second
    // call.
    LogCapture capture;
    EXPECT_FALSE(QorFileManager::removeFile(path));
    EXPECT_TRUE(capture.contains("QorFileManager::removeFile, " + path, 2));
}

// Move and copy share the destination rule; they differ in whether the source stays.
struct Transfer {
    // Doubles as the method name expected in the log and as the test name suffix, so it must match
    // the method and stay a valid identifier.
    const char* name;
    bool (*transfer)(const std::string&, const std::string&, bool);
    bool keepsSource;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in Transfer's
// namespace; failures then show the name instead of raw bytes.
void PrintTo(const Transfer& transfer, std::ostream* out) {
    *out << transfer.name;
}

class QorFileManagerTransferTest : public ::testing::TestWithParam<Transfer> {};

TEST_P(QorFileManagerTransferTest, ToAFreeDestination) {
    TempDir dir;
    const std::string from = dir.write("from.txt", "new");
    EXPECT_TRUE(GetParam().transfer(from, dir.file("to.txt"), false));
    EXPECT_EQ(dir.read("to.txt"), "new");
    EXPECT_EQ(std::filesystem::exists(from), GetParam().keepsSource);
}

TEST_P(QorFileManagerTransferTest, ExistingDestinationNeedsTheOverwriteFlag) {
    TempDir dir;
    const std::string from = dir.write("from.txt", "new");
    const std::string to = dir.write("to.txt", "old");
    {
        LogCapture capture;
        EXPECT_FALSE(GetParam().transfer(from, to, false));
        EXPECT_TRUE(capture.contains(std::string("QorFileManager::") + GetParam().name, 2));
    }
    // A refused transfer must leave both files as they were; the retry below also needs the source
    // intact.
    EXPECT_EQ(dir.read("to.txt"), "old");
    EXPECT_TRUE(std::filesystem::exists(from));

    EXPECT_TRUE(GetParam().transfer(from, to, true));
    EXPECT_EQ(dir.read("to.txt"), "new");
    EXPECT_EQ(std::filesystem::exists(from), GetParam().keepsSource);
}

TEST_P(QorFileManagerTransferTest, MissingSourceFails) {
    TempDir dir;
    LogCapture capture;
    // Overwriting is allowed here, so the destination rule cannot be what makes the call fail.
    EXPECT_FALSE(GetParam().transfer(dir.file("missing"), dir.file("to.txt"), true));
    EXPECT_TRUE(capture.contains(std::string("QorFileManager::") + GetParam().name, 2));
    EXPECT_FALSE(std::filesystem::exists(dir.file("to.txt")));
}

INSTANTIATE_TEST_SUITE_P(MoveAndCopy, QorFileManagerTransferTest,
                         ::testing::Values(Transfer{"moveFile", &QorFileManager::moveFile, false},
                                           Transfer{"copyFile", &QorFileManager::copyFile, true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
