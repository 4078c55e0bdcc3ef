/*
 * Checks the binary and JSON readers and writers over real files and in-memory ones. Writer tests
 * produce a file, close it and compare its bytes; reader tests start from bytes built by hand and
 * read them back in the same order, since the format carries no field tags. Failures come in two
 * kinds: a binary write that falls short and a JSON text that does not parse return false, while
 * short binary reads, bad string lengths, null files and a short JSON write end in a fatal
 * message.
 */
#include "libQorSDK/core/file/QorFileSerializer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "libQorSDK/core/file/QorMemoryFile.h"
#include "libQorSDK/core/file/QorNativeFile.h"
#include "support/Data/ByteBuffer.h"
#include "support/Data/MemorySource.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testing_support::ByteBuffer;
using testing_support::Hex;
using testing_support::LogCapture;
using testing_support::MemorySource;
using testing_support::TempDir;

// Real files in a fresh folder: written through the writer, read back through the reader.
class QorFileSerializerTest : public ::testing::Test {
protected:
    // Runs the callback on a writer over out.bin and returns the bytes that reached the disk.
    // Closing comes before reading back, because buffered output might otherwise be missing. Mode
    // "wb" truncates, so repeated calls in one test do not see each other's bytes.
    std::string WriteWith(const std::function<bool(const QorFileWriter&)>& write) {
        QorNativeFile file;
        EXPECT_TRUE(file.Open(m_dir.file("out.bin").c_str(), "wb"));
        EXPECT_TRUE(write(QorFileWriter(&file)));
        file.Close();
        return m_dir.read("out.bin");
    }

    // Opens the bytes as a file for reading; the path is the name fatal messages carry.
    std::string Fixture(const std::string& bytes) {
        // Calling this again in the same test rewrites in.bin and reopens m_file, so reading
        // starts at the first byte of the new content.
        const std::string path = m_dir.write("in.bin", bytes);
        EXPECT_TRUE(m_file.Open(path.c_str(), "rb"));
        return path;
    }

    // Declared before m_file and therefore destroyed after it: the folder outlives the file object
    // that was opened inside it.
    TempDir m_dir;
    QorNativeFile m_file;
};

struct Layout {
    const char* name;
    std::function<bool(const QorFileWriter&)> write;
    ByteBuffer expected;
};

TEST_F(QorFileSerializerTest, EachValueIsWrittenInItsLittleEndianBytes) {
    // The number in a case is the value, not the byte order: short -2 is 0xfffe and must land on
    // disk as fe ff. WriteString stores just the requested characters, so "abcdef" with 3 gives
    // "abc" with no length in front and no terminator.
    const std::vector<Layout> layouts = {
        {"int 1", [](auto& w) { return w.WriteInt(1); }, ByteBuffer().u32(1)},
        {"float 1.0", [](auto& w) { return w.WriteFloat(1.0f); }, ByteBuffer().u32(0x3f800000)},
        {"true", [](auto& w) { return w.WriteBool(true); }, ByteBuffer().u8(1)},
        {"false", [](auto& w) { return w.WriteBool(false); }, ByteBuffer().u8(0)},
        {"short -2", [](auto& w) { return w.WriteShort(-2); }, ByteBuffer().u16(0xfffe)},
        {"ushort", [](auto& w) { return w.WriteUShort(0x1234); }, ByteBuffer().u16(0x1234)},
        {"uint", [](auto& w) { return w.WriteUInt(0x01020304u); }, ByteBuffer().u32(0x01020304)},
        {"int64 -1", [](auto& w) { return w.WriteInt64(-1); }, ByteBuffer().u64(~0ull)},
        {"uint64", [](auto& w) { return w.WriteUInt64(0x0102030405060708ull); },
         ByteBuffer().u64(0x0102030405060708ull)},
        {"char", [](auto& w) { return w.WriteChar('A'); }, ByteBuffer().u8(0x41)},
        {"uchar", [](auto& w) { return w.WriteUChar(0xfe); }, ByteBuffer().u8(0xfe)},
        {"string of 3", [](auto& w) { return w.WriteString("abcdef", 3); },
         ByteBuffer().raw("abc")},
        {"buffer", [](auto& w) { return w.WriteBuffer("\0\1", 2); }, ByteBuffer().u8(0).u8(1)},
    };
    for (const Layout& layout : layouts) {
        EXPECT_EQ(Hex(WriteWith(layout.write)), Hex(layout.expected.str())) << layout.name;
    }
    // These two compare with literal text, so a byte order mistake shared by the writer and
    // ByteBuffer would still show up. 1.0f has the bits 0x3f800000, hence 00 00 80 3f.
    EXPECT_EQ(Hex(WriteWith([](auto& w) { return w.WriteInt(1); })), "01 00 00 00");
    EXPECT_EQ(Hex(WriteWith([](auto& w) { return w.WriteFloat(1.0f); })), "00 00 80 3f");
}

TEST_F(QorFileSerializerTest, EveryWidthRoundTripsThroughARealFile) {
    const std::string bytes = WriteWith([](const QorFileWriter& w) {
        // The chain stops at the first write that returns false. The reads further down must
        // follow this same order, or they would decode bytes of a neighbouring value.
        return w.WriteShort(SHRT_MIN) && w.WriteUShort(USHRT_MAX) && w.WriteInt(INT_MIN) &&
               w.WriteUInt(UINT_MAX) && w.WriteInt64(LLONG_MIN) && w.WriteUInt64(ULLONG_MAX) &&
               w.WriteBool(true) && w.WriteBool(false) && w.WriteChar('z') && w.WriteUChar(200) &&
               w.WriteFloat(-0.15625f) && w.WriteBuffer("raw", 3);
    });
    // The widths add up to 39 bytes, which proves that no padding or markers are written between
    // values.
    EXPECT_EQ(bytes.size(), 2u + 2 + 4 + 4 + 8 + 8 + 1 + 1 + 1 + 1 + 4 + 3);

    Fixture(bytes);
    const QorFileReader reader(&m_file);
    EXPECT_EQ(reader.ReadShort(), SHRT_MIN);
    EXPECT_EQ(reader.ReadUShort(), USHRT_MAX);
    EXPECT_EQ(reader.ReadInt(), INT_MIN);
    EXPECT_EQ(reader.ReadUInt(), UINT_MAX);
    EXPECT_EQ(reader.ReadInt64(), LLONG_MIN);
    EXPECT_EQ(reader.ReadUInt64(), ULLONG_MAX);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(reader.ReadChar(), 'z');
    EXPECT_EQ(reader.ReadUChar(), 200);
    // -0.15625 is -5/32, which a binary float holds exactly, so comparing with plain equality is
    // valid.
    EXPECT_EQ(reader.ReadFloat(), -0.15625f);
    char raw[3] = {};
    reader.ReadBuffer(raw, 3);
    EXPECT_EQ(std::string(raw, 3), "raw");
}

TEST_F(QorFileSerializerTest, ReaderDecodesAHandBuiltFixture) {
    // Storing 2 for the bool shows that the reader does not insist on 1. The string is a 32-bit
    // length followed by its characters.
    Fixture(ByteBuffer().i32(-7).f32(2.5f).u8(2).i16(300).lengthPrefixed("hi").str());
    const QorFileReader reader(&m_file);
    EXPECT_EQ(reader.ReadInt(), -7);
    EXPECT_EQ(reader.ReadFloat(), 2.5f);
    EXPECT_TRUE(reader.ReadBool());  // any non-zero byte
    EXPECT_EQ(reader.ReadShort(), 300);
    EXPECT_EQ(reader.ReadString(), "hi");
}

TEST_F(QorFileSerializerTest, ShortWriteAnswersFalse) {
    const std::string path = m_dir.write("readonly.bin", "");
    QorNativeFile file;
    // The file is opened for reading, so the writes below cannot store a byte and must report it
    // through their result.
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    const QorFileWriter writer(&file);
    EXPECT_FALSE(writer.WriteInt(1));
    EXPECT_FALSE(writer.WriteString("abc", 3));
    // Nothing requested and nothing written counts as a complete write, even on this read-only
    // handle.
    EXPECT_TRUE(writer.WriteString("", 0));
}

struct ShortRead {
    const char* name;
    std::function<void(const QorFileReader&)> read;
    // Width of the value in bytes. The test supplies one byte less, so a one-byte type meets an
    // empty file.
    unsigned size;
};

TEST(QorFileReaderShortReadTest, ReadingPastTheEndIsFatalAndNamesTheFile) {
    const std::vector<ShortRead> reads = {
        {"short", [](auto& r) { r.ReadShort(); }, 2},
        {"ushort", [](auto& r) { r.ReadUShort(); }, 2},
        {"int", [](auto& r) { r.ReadInt(); }, 4},
        {"uint", [](auto& r) { r.ReadUInt(); }, 4},
        {"float", [](auto& r) { r.ReadFloat(); }, 4},
        {"int64", [](auto& r) { r.ReadInt64(); }, 8},
        {"uint64", [](auto& r) { r.ReadUInt64(); }, 8},
        {"bool", [](auto& r) { r.ReadBool(); }, 1},
        {"char", [](auto& r) { r.ReadChar(); }, 1},
        {"uchar", [](auto& r) { r.ReadUChar(); }, 1},
    };
    for (const ShortRead& read : reads) {
        SCOPED_TRACE(read.name);
        MemorySource source;
        // An int gets three bytes, an int64 seven: a partly available value must be refused rather
        // than filled up with leftovers.
        source.add("levels/12.bin", std::string(read.size - 1, '\x01'));
        QorMemFile file(&source);
        ASSERT_TRUE(file.Open("levels/12.bin", "rb"));
        const QorFileReader reader(&file);
        EXPECT_FATAL(read.read(reader), "File read length must be equal: levels/12.bin");
    }
}

// The death test runs again in a fresh process with its own temporary folder, so the path
// is matched by its form.
TEST_F(QorFileSerializerTest, ShortReadOfARealFileNamesItsPath) {
    Fixture("\x01\x02\x03");
    const QorFileReader reader(&m_file);
    // Three bytes are one short of an int. The pattern leaves just the temporary folder's own name
    // open; its parent and in.bin are matched literally.
    EXPECT_DEATH(reader.ReadInt(),
                 testing_support::LiteralPattern("Error: File read length must be equal: ") +
                     testing_support::LiteralPattern(m_dir.path().parent_path().string()) +
                     "/kqtest-[^/]+/in\\.bin\n");
}

TEST_F(QorFileSerializerTest, ShortBufferReadIsFatal) {
    Fixture("ab");
    const QorFileReader reader(&m_file);
    char data[3];
    // ReadBuffer fails with its own message, not the one shared by the typed reads above.
    EXPECT_FATAL(reader.ReadBuffer(data, 3), "Failed to read buffer from file!");
}

TEST_F(QorFileSerializerTest, ReadStringTakesALengthAndThatManyCharacters) {
    // No terminator separates the strings. The first takes 4 + 2 bytes, so the second length is
    // read from offset 6; consuming one byte too many would spoil it.
    Fixture(ByteBuffer().u32(2).raw("AB").lengthPrefixed("xyz").str());
    const QorFileReader reader(&m_file);
    EXPECT_EQ(reader.ReadString(), "AB");
    EXPECT_EQ(reader.ReadString(), "xyz");
}

TEST_F(QorFileSerializerTest, ReadStringOfLengthBelowOneIsFatalAndNamesTheLength) {
    Fixture(ByteBuffer().u32(0).raw("AB").str());
    const QorFileReader reader(&m_file);
    EXPECT_FATAL(reader.ReadString(), "Failed to read from file");
    EXPECT_DEATH(reader.ReadString(), "Assertion failed: length:0\n");

    // The length is treated as signed: it is reported as -16, not as a huge unsigned count, and
    // falls under the same lower bound as 0.
    Fixture(ByteBuffer().i32(-16).raw("abcdef").str());
    const QorFileReader negative(&m_file);
    EXPECT_DEATH(negative.ReadString(),
                 "Assertion failed: length:-16\nError: Failed to read from file\n");
}

// A damaged length must be refused by its value, before a buffer of that size is made.
TEST_F(QorFileSerializerTest, ReadStringRefusesALengthLargerThanTheFile) {
    // 0x7ffffff0 is 2147483632, while six characters follow the prefix.
    Fixture(ByteBuffer().i32(0x7ffffff0).raw("abcdef").str());
    const QorFileReader reader(&m_file);
    EXPECT_DEATH(reader.ReadString(),
                 "Assertion failed: length:2147483632\nError: Failed to read string from file!");

    // Seven is less than the ten bytes of the whole file but more than the six left after the
    // prefix, so what matters is the remainder, not the file size.
    Fixture(ByteBuffer().u32(7).raw("abcdef").str());
    const QorFileReader nearly(&m_file);
    EXPECT_DEATH(nearly.ReadString(),
                 "Assertion failed: length:7\nError: Failed to read string from file!");
}

TEST_F(QorFileSerializerTest, ReadStringWithTooFewCharactersLeftIsFatal) {
    Fixture(ByteBuffer().lengthPrefixed("AB").u32(5).raw("x").str());
    const QorFileReader reader(&m_file);
    // A good string comes first, so the failing read starts in the middle of the file, where five
    // characters are announced and one is left.
    EXPECT_EQ(reader.ReadString(), "AB");
    EXPECT_FATAL(reader.ReadString(), "Failed to read string from file!");
}

TEST(QorFileSerializerNullFileTest, ConstructionWithoutAFileIsFatal) {
    // The four constructors check the pointer themselves, with a different message in each, so a
    // null file is caught before any read or write is tried.
    EXPECT_FATAL(QorFileWriter writer(nullptr), "File to write must be valid");
    EXPECT_FATAL(QorFileReader reader(nullptr), "File to read must be valid!");
    EXPECT_FATAL(QorJsonWriter writer(nullptr), "File to write is not valid!");
    EXPECT_FATAL(QorJsonReader reader(nullptr), "File must be valid!");
    EXPECT_DEATH(QorFileReader reader(nullptr),
                 "libQorSDK/core/file/QorFileSerializer\\.cpp:[0-9]+\n");
}

TEST_F(QorFileSerializerTest, JsonWriterWritesTheStyledTextAndTheReaderParsesIt) {
    Json::Value value;
    value["m_iLevel"] = 12;
    // Appending to a member that does not exist yet turns it into an array. The expected text
    // below relies on JsonCpp keeping object keys sorted, which puts m_iLevel first.
    value["m_kStars"].append(3);
    QorNativeFile out;
    ASSERT_TRUE(out.Open(m_dir.file("doc.json").c_str(), "wb"));
    EXPECT_TRUE(QorJsonWriter(&out).Write(value));
    // The text has to be flushed to disk before it is compared and opened again for parsing.
    out.Close();
    EXPECT_EQ(m_dir.read("doc.json"),
              "{\n"
              "   \"m_iLevel\" : 12,\n"
              "   \"m_kStars\" : [ 3 ]\n"
              "}\n");

    QorNativeFile in;
    ASSERT_TRUE(in.Open(m_dir.file("doc.json").c_str(), "rb"));
    Json::Value parsed;
    EXPECT_TRUE(QorJsonReader(&in).Parse(parsed));
    EXPECT_EQ(parsed, value);
}

TEST_F(QorFileSerializerTest, JsonWriterStopsOnAShortWrite) {
    // Opens an empty file for reading, so the JSON text cannot be written. Where QorFileWriter
    // would return false, QorJsonWriter treats this as fatal.
    Fixture("");
    const QorJsonWriter writer(&m_file);
    EXPECT_FATAL(writer.Write(Json::Value(1)), "Write failed!");
}

TEST_F(QorFileSerializerTest, JsonReaderAcceptsCommentsAndReportsFailures) {
    MemorySource source;
    source.add("commented.json", "// settings\n{\"a\": 1 /* one */}");
    source.add("empty.json", "");
    source.add("broken.json", "{\"a\": ");
    QorMemFile file(&source);

    ASSERT_TRUE(file.Open("commented.json", "rb"));
    Json::Value value;
    EXPECT_TRUE(QorJsonReader(&file).Parse(value));
    EXPECT_EQ(value["a"].asInt(), 1);

    LogCapture capture;
    // The same file object is reopened for both names. The capture gathers the entries of both
    // rounds, and the file name in the expected text keeps the two checks apart.
    for (const char* name : {"empty.json", "broken.json"}) {
        ASSERT_TRUE(file.Open(name, "rb"));
        Json::Value out;
        EXPECT_FALSE(QorJsonReader(&file).Parse(out)) << name;
        EXPECT_TRUE(capture.contains(std::string("Failed to parse JSON file: ") + name, 1));
    }
}

}  // namespace
