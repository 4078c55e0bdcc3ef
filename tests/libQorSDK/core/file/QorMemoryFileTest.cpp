/*
 * Checks QorMemFile, which reads content obtained from a source object by name and mode. Open
 * fetches the content, Read moves forward through it, and Close drops both content and name until
 * the next Open. The tests keep the MemorySource alive beside the file, which was given a pointer
 * to it.
 */
#include "libQorSDK/core/file/QorMemoryFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/Data/MemorySource.h"
#include "support/Fatal.h"

namespace {

using testing_support::MemorySource;

TEST(QorMemFileTest, NullSourceIsFatalInTheMemoryFileModule) {
    EXPECT_FATAL(QorMemFile file(nullptr), "Source must be valid!");
    EXPECT_DEATH(QorMemFile file(nullptr), "libQorSDK/core/file/QorMemoryFile\\.cpp:[0-9]+\n");
}

TEST(QorMemFileTest, OpenTakesTheWholeFileFromTheSource) {
    MemorySource source;
    source.add("level.bin", "abcdef");
    QorMemFile file(&source);
    ASSERT_TRUE(file.Open("level.bin", "rb"));
    // One Open makes one request, and the mode string is handed on to the source unchanged.
    EXPECT_EQ(source.requests(),
              (std::vector<std::pair<std::string, std::string>>{{"level.bin", "rb"}}));
    EXPECT_EQ(file.GetFileName(), "level.bin");
    EXPECT_EQ(file.GetLength(), 6);
}

TEST(QorMemFileTest, ReadReturnsOnlyWhatIsLeftThenNothing) {
    MemorySource source;
    source.add("level.bin", "abcdef");
    QorMemFile file(&source);
    ASSERT_TRUE(file.Open("level.bin", "rb"));
    char buffer[16] = {};
    // The second argument is the buffer's capacity, the third the count wanted; the smallest of
    // these and the bytes left wins. Of six bytes, 1 and then 3 are taken, so the request for 16
    // returns 2.
    EXPECT_EQ(file.Read(buffer, 1, 4), 1u);  // never more than the buffer holds
    EXPECT_EQ(file.Read(buffer + 1, 3, 3), 3u);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(file.Read(buffer, 16, 16), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_EQ(file.Read(buffer, 16, 16), 0u);
}

TEST(QorMemFileTest, UnknownNameFailsAndAnEmptyFileOpensButBothReadAsEmpty) {
    MemorySource source;
    source.add("empty.bin", "");
    QorMemFile file(&source);
    // An absent and an empty file differ only in what Open returns; length and reads are zero for
    // both.
    for (const auto& [name, opens] : {std::pair{"absent.bin", false}, {"empty.bin", true}}) {
        EXPECT_EQ(file.Open(name, "rb"), opens) << name;
        EXPECT_EQ(file.GetLength(), 0) << name;
        char byte = 0;
        EXPECT_EQ(file.Read(&byte, 1, 1), 0u) << name;
    }
}

TEST(QorMemFileTest, WriteThrows) {
    MemorySource source;
    source.add("level.bin", "abc");
    QorMemFile file(&source);
    ASSERT_TRUE(file.Open("level.bin", "rb"));
    EXPECT_RUNTIME_ERROR(file.Write("x", 1), "Impossible to write a mem file");
}

TEST(QorMemFileTest, CloseEmptiesAndReopenStartsOver) {
    MemorySource source;
    source.add("level.bin", "abc");
    QorMemFile file(&source);
    ASSERT_TRUE(file.Open("level.bin", "rb"));
    char buffer[3] = {};
    ASSERT_EQ(file.Read(buffer, 3, 3), 3u);
    file.Close();
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_EQ(file.GetFileName(), "");
    EXPECT_EQ(file.Read(buffer, 3, 3), 0u);

    ASSERT_TRUE(file.Open("level.bin", "rb"));
    // Getting 'a' again shows that the position went back to the start along with the reload.
    EXPECT_EQ(file.Read(buffer, 1, 1), 1u);
    EXPECT_EQ(buffer[0], 'a');
}

}  // namespace
