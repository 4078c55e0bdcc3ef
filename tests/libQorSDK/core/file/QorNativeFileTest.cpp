/*
 * Checks QorNativeFile on real files: opening, bounded reads, appending, closing and reuse of one
 * object for several files. Open obtains its handle from the virtual GetFileHandle, records the
 * name it was given and measures the length once; Close clears the handle and name. Reads and
 * writes without an open file transfer nothing instead of failing harder.
 */
#include "libQorSDK/core/file/QorNativeFile.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testing_support::LogCapture;
using testing_support::LogLine;
using testing_support::TempDir;

TEST(QorNativeFileTest, OpensReadsToTheEndAndKnowsItsNameAndLength) {
    TempDir dir;
    const std::string path = dir.write("data.bin", "abcdef");
    QorNativeFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    EXPECT_EQ(file.GetFileName(), path);
    EXPECT_EQ(file.GetLength(), 6);

    char buffer[8] = {};
    // Capacity comes second and the wanted count third, so asking for 4 with room for 1 yields 1.
    // After the next 3 bytes, 2 of the 6 remain for the last request.
    EXPECT_EQ(file.Read(buffer, 1, 4), 1u);  // never more than the buffer holds
    EXPECT_EQ(file.Read(buffer + 1, 3, 3), 3u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(file.Read(buffer, 8, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_EQ(file.Read(buffer, 8, 8), 0u);
}

TEST(QorNativeFileTest, MissingFileLogsTheExactLineAndOpenFails) {
    TempDir dir;
    const std::string path = dir.file("missing.bin");
    LogCapture capture;
    QorNativeFile file;
    EXPECT_FALSE(file.Open(path.c_str(), "rb"));
    EXPECT_EQ(capture.lines(),
              (std::vector<LogLine>{{0, "Failed to open file: " + path +
                                            " with fullpath of: " + path + " (Reason: 2)\n"}}));
    char byte = 0;
    // A failed Open leaves the object usable: both calls must cope with having no handle and
    // return 0.
    EXPECT_EQ(file.Read(&byte, 1, 1), 0u);
    EXPECT_EQ(file.Write("a", 1), 0u);
}

TEST(QorNativeFileTest, LengthStaysAsMeasuredAtOpenWhileWriting) {
    TempDir dir;
    const std::string path = dir.file("out.bin");
    QorNativeFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "wb"));
    EXPECT_EQ(file.Write("hello", 5), 5u);
    // Still 0 after five bytes were written, because the length is not updated by Write.
    EXPECT_EQ(file.GetLength(), 0);
    file.Close();

    ASSERT_TRUE(file.Open(path.c_str(), "ab"));
    // Reopening measures again and finds the 5 bytes from before; the two appended next are not
    // counted either.
    EXPECT_EQ(file.GetLength(), 5);
    EXPECT_EQ(file.Write("!!", 2), 2u);
    EXPECT_EQ(file.GetLength(), 5);
    file.Close();
    EXPECT_EQ(dir.read("out.bin"), "hello!!");
}

TEST(QorNativeFileTest, CloseForgetsHandleAndName) {
    TempDir dir;
    const std::string path = dir.write("data.bin", "abc");
    QorNativeFile file;
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    file.Close();
    EXPECT_EQ(file.GetFileName(), "");
    char byte = 0;
    EXPECT_EQ(file.Read(&byte, 1, 1), 0u);
    // Closing a second time must be harmless, since no handle is left.
    file.Close();
}

TEST(QorNativeFileTest, OpeningAgainReplacesTheFirstFile) {
    TempDir dir;
    const std::string first = dir.write("first.bin", "1");
    const std::string second = dir.write("second.bin", "22");
    QorNativeFile file;
    ASSERT_TRUE(file.Open(first.c_str(), "rb"));
    ASSERT_TRUE(file.Open(second.c_str(), "rb"));
    EXPECT_EQ(file.GetFileName(), second);
    EXPECT_EQ(file.GetLength(), 2);
}

// A subclass that resolves names below a root folder before opening, as the engine-backed
// file does with its search paths.
class RootedFile : public QorNativeFile {
public:
    explicit RootedFile(std::string root) : m_root(std::move(root)) {}

protected:
    // The joined path is a temporary that lives until the base call returns, so the base lookup
    // can use its pointer.
    std::FILE* GetFileHandle(const char* path, const char* mode) override {
        return QorNativeFile::GetFileHandle((m_root + "/" + path).c_str(), mode);
    }

private:
    std::string m_root;
};

TEST(QorNativeFileTest, OpenTakesTheHandleFromTheOverridableLookup) {
    TempDir dir;
    dir.write("levels/1.bin", "xyz");
    RootedFile file(dir.path().string());
    ASSERT_TRUE(file.Open("levels/1.bin", "rb"));
    // The name stays as passed to Open, without the root, although the file was found below it.
    EXPECT_EQ(file.GetFileName(), "levels/1.bin");
    EXPECT_EQ(file.GetLength(), 3);
}

}  // namespace
