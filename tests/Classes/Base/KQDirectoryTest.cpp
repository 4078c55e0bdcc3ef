/*
 * Exercises the creation of a single directory on the real file system: the permission bits it
 * ends up with, the result for a path that already exists, and the log text for each failure. Each
 * test works inside its own TempDir. The umask belongs to the whole process, so the mode test
 * changes it only within ScopedUmask blocks.
 */
#include "Classes/Base/KQDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Sets a umask for one test and puts the previous one back.
class ScopedUmask {
public:
    // umask() returns the mask it replaces, so this one call both sets the new mask and saves the
    // old one for the destructor.
    explicit ScopedUmask(mode_t mask) : m_previous(umask(mask)) {}
    ~ScopedUmask() { umask(m_previous); }

private:
    mode_t m_previous;
};

mode_t PermissionBits(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits but keeps the set-id and sticky bits, so a stray one would
    // also fail the comparison.
    return info.st_mode & 07777;
}

TEST(KQDirectoryTest, CreatesWithMode0755UnderTheProcessUmask) {
    testing_support::TempDir dir;
    {
        ScopedUmask mask(022);
        ASSERT_TRUE(KQCreateDirectory(dir.file("normal").c_str()));
        EXPECT_EQ(PermissionBits(dir.file("normal")), 0755u);
        // POSIX has no call that only reads the mask. Setting the same value again returns the
        // current one, which shows that KQCreateDirectory left it unchanged.
        EXPECT_EQ(umask(022), 022u);
    }
    {
        ScopedUmask mask(077);
        ASSERT_TRUE(KQCreateDirectory(dir.file("private").c_str()));
        // 0755 with the bits of 077 removed leaves 0700.
        EXPECT_EQ(PermissionBits(dir.file("private")), 0700u);
        EXPECT_EQ(umask(077), 077u);
    }
}

TEST(KQDirectoryTest, ExistingDirectoryIsSuccess) {
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    ASSERT_TRUE(KQCreateDirectory(dir.file("cache").c_str()));
    EXPECT_TRUE(KQCreateDirectory(dir.file("cache").c_str()));
    EXPECT_TRUE(fs::is_directory(dir.file("cache")));
    EXPECT_TRUE(log.lines().empty());
}

TEST(KQDirectoryTest, FailuresAreLogged) {
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    const std::string file = dir.write("taken", "x");
    EXPECT_FALSE(KQCreateDirectory(file.c_str()));
    EXPECT_TRUE(log.contains("KQCreateDirectory: " + file + " exists and is not a directory", 2));

    // The parent "missing" does not exist either, and only the last path component may be created,
    // so this has to fail.
    const std::string nested = dir.file("missing/child");
    EXPECT_FALSE(KQCreateDirectory(nested.c_str()));
    EXPECT_TRUE(log.contains("KQCreateDirectory: cannot create " + nested + ": ", 2));
    EXPECT_FALSE(fs::exists(nested));

    EXPECT_FALSE(KQCreateDirectory(nullptr));
    EXPECT_TRUE(log.contains("KQCreateDirectory: no path", 2));
}

}  // namespace
