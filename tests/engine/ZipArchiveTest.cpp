/*
 * Runs ZipArchive against zips that ZipBuilder makes in memory, checking reads, refusals, moves
 * and forged sizes. The fixture's opened() feeds the same bytes either through a file in a
 * temporary directory or straight from a buffer, so the parameterised tests cover both ways in.
 * Failures are judged twice: by the empty result and by the lines the log capture collected. Those
 * line counts run from the start of the test or the last clear(), so an added failing call changes
 * the expected number.
 */
#include "engine/zip/ZipArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/Data/ZipBuilder.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::ZipArchive;
using testing_support::EngineLogCapture;
using testing_support::LogLine;
using testing_support::TempDir;
using testing_support::ZipBuilder;

const std::string kPassword = "test-pass-12";

// Bytes that do not compress away and span several read chunks.
std::string noise(std::size_t size) {
    std::string bytes(size, '\0');
    // The fixed seed gives the same bytes on each run. The state wraps modulo 2^32, which is
    // defined for unsigned arithmetic, and the top byte is taken because the low bits of such a
    // generator repeat after short cycles. The first step gives 3554416254, whose top byte is
    // 0xD3.
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The order is deliberately not alphabetical, so a sorted listing would fail the entries() check.
// The rows cover a directory, embedded zero bytes, a large entry and an empty one. The move test
// takes big.bin by its index 4, so insert new rows after it.
const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"zeta.json", "{\"version\": 3}"},
    {"alpha/", ""},
    {"alpha/table.json", "{\"objects\": []}"},
    {"binary.bin", std::string("\0\1\2\0", 4)},
    {"big.bin", noise(300 * 1024)},
    {"empty.txt", ""},
};

// Returns the builder rather than the bytes, so that a caller can still set a password before
// calling bytes().
ZipBuilder packageBuilder() {
    ZipBuilder builder;
    for (const auto& [name, bytes] : kEntries) {
        builder.add(name, bytes);
    }
    return builder;
}

// Every log line is an error naming the archive, and none gives the password away.
void expectErrorLines(const EngineLogCapture& log, std::size_t count) {
    const std::vector<LogLine> lines = log.lines();
    EXPECT_EQ(lines.size(), count);
    for (const LogLine& line : lines) {
        EXPECT_EQ(line.level, 2) << line.text;
        EXPECT_TRUE(line.text.starts_with("ZipArchive: ")) << line.text;
        // Of the wrong passwords used below, the one with an added x contains kPassword, so this
        // search would catch that one being logged too.
        EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
    }
}

class ZipArchiveTest : public ::testing::Test {
protected:
    // Opens the bytes from a file or from memory.
    ZipArchive opened(const std::string& bytes, bool fromBuffer) {
        ZipArchive archive;
        if (fromBuffer) {
            // EXPECT and not ASSERT, since the fatal macros can only be used in functions that
            // return void.
            EXPECT_TRUE(archive.openBuffer(bytes));
            EXPECT_EQ(archive.name(), "(buffer)");
        } else {
            // The file belongs to the fixture's directory, so it outlasts an archive held by the
            // test body.
            const std::string path = m_temp.write("package.zip", bytes);
            EXPECT_TRUE(archive.open(path));
            EXPECT_EQ(archive.name(), path);
        }
        return archive;
    }

    TempDir m_temp;
    EngineLogCapture m_log;
};

// The parameter is opened()'s fromBuffer: true reads from memory, false from a file.
class ZipArchiveSourceTest : public ZipArchiveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ZipArchiveSourceTest, ReadsEveryEntryOfAPasswordArchiveInOrder) {
    const ZipArchive archive = opened(packageBuilder().password(kPassword).bytes(), GetParam());
    std::vector<std::string> names;
    for (const auto& [name, bytes] : kEntries) {
        SCOPED_TRACE(name);
        names.push_back(name);
        EXPECT_TRUE(archive.has(name));
        // Not EXPECT_EQ: a mismatch would print the large entry whole.
        EXPECT_TRUE(archive.read(name, kPassword) == bytes);
    }
    EXPECT_EQ(archive.entries(), names);
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_P(ZipArchiveSourceTest, AWrongOrMissingPasswordReadsNothing) {
    const ZipArchive archive = opened(packageBuilder().password(kPassword).bytes(), GetParam());
    // Near misses matter here: a changed last character, the right password with one more
    // character, and only its first letter.
    const std::string wrong[] = {"", "test-pass-13", kPassword + "x", "t"};
    for (const std::string& password : wrong) {
        SCOPED_TRACE(password);
        EXPECT_EQ(archive.read("zeta.json", password), std::nullopt);
        EXPECT_EQ(archive.read("big.bin", password), std::nullopt);
    }
    // Four passwords times two reads, with one line for each failed read.
    expectErrorLines(m_log, 8);
    // A failed read leaves the archive usable.
    EXPECT_EQ(archive.read("zeta.json", kPassword), "{\"version\": 3}");
}

TEST_P(ZipArchiveSourceTest, MissingEntriesReadNothing) {
    const ZipArchive archive = opened(packageBuilder().password(kPassword).bytes(), GetParam());
    // Names must match exactly: a directory needs its slash, case counts, and a leading slash is
    // not dropped. The last name is zeta.json, a zero byte and an x, 11 bytes in all, which a
    // comparison stopping at the zero byte would wrongly accept.
    const std::string missing[] = {"",          "nope.json",  "alpha",
                                   "ZETA.json", "/zeta.json", std::string("zeta.json\0x", 11)};
    for (const std::string& name : missing) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(archive.has(name));
        EXPECT_EQ(archive.read(name, kPassword), std::nullopt);
    }
    // One line for each read; has() answers false without logging.
    expectErrorLines(m_log, std::size(missing));
}

INSTANTIATE_TEST_SUITE_P(PathAndBuffer, ZipArchiveSourceTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Buffer" : "Path"; });

TEST_F(ZipArchiveTest, ClearEntriesReadWithOrWithoutAPassword) {
    const ZipArchive archive = opened(ZipBuilder().add("a.txt", "plain").bytes(), true);
    EXPECT_EQ(archive.read("a.txt"), "plain");
    EXPECT_EQ(archive.read("a.txt", kPassword), "plain");
    // A zip without entries is still a valid archive, so it opens and lists nothing.
    const ZipArchive empty = opened(ZipBuilder().bytes(), false);
    EXPECT_TRUE(empty.entries().empty());
}

TEST_F(ZipArchiveTest, ArchivesThatCannotBeOpenedStayClosed) {
    ZipArchive archive;
    EXPECT_FALSE(archive.open(m_temp.file("missing.zip")));
    EXPECT_FALSE(archive.open(m_temp.write("text.zip", "not a zip at all, just text")));
    EXPECT_FALSE(archive.open(m_temp.path().string()));
    EXPECT_FALSE(archive.open(m_temp.write("empty.zip", "")));
    EXPECT_FALSE(archive.openBuffer(""));
    EXPECT_FALSE(archive.openBuffer("PK\x03\x04 broken"));
    EXPECT_FALSE(archive.isOpen());
    EXPECT_EQ(archive.name(), "");
    EXPECT_TRUE(archive.entries().empty());
    EXPECT_FALSE(archive.has("a.txt"));
    EXPECT_EQ(archive.read("a.txt"), std::nullopt);
    // Six failed opens and one read on a closed archive make seven; the queries between them log
    // nothing.
    expectErrorLines(m_log, 7);

    // A failed open also closes what was open before.
    ASSERT_TRUE(archive.openBuffer(ZipBuilder().add("a.txt", "a").bytes()));
    EXPECT_FALSE(archive.openBuffer("junk"));
    EXPECT_FALSE(archive.isOpen());
}

TEST_F(ZipArchiveTest, MovingHandsTheOpenArchiveOver) {
    ZipArchive first = opened(packageBuilder().password(kPassword).bytes(), true);
    ZipArchive second(std::move(first));
    // Looking at the moved-from archive is intended: it has to report itself closed.
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(second.read("zeta.json", kPassword), "{\"version\": 3}");

    ZipArchive third = opened(ZipBuilder().add("other.txt", "other").bytes(), false);
    // The target is already open on a file, so the assignment must replace its name and entries
    // and not merge them.
    third = std::move(second);
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(third.name(), "(buffer)");
    EXPECT_TRUE(third.read("big.bin", kPassword) == kEntries[4].second);
    EXPECT_FALSE(third.has("other.txt"));
}

// Sets the uncompressed size of the only entry in its local header and the central directory.
std::string withDeclaredSize(std::string zip, std::uint32_t size) {
    // Offsets of the uncompressed size from each signature. The central directory record has one
    // more two-byte version field in front, hence 24 and not 22.
    const std::pair<std::string, std::size_t> fields[] = {
        {std::string("PK\x03\x04", 4), 22},
        {std::string("PK\x01\x02", 4), 24},
    };
    for (const auto& [signature, offset] : fields) {
        // Takes the first match, so the helper suits a zip with one entry whose data does not
        // happen to contain either signature.
        const std::size_t at = zip.find(signature);
        EXPECT_NE(at, std::string::npos);
        for (int i = 0; i < 4; ++i) {
            // Zip numbers are little-endian: 1000 is 0x3e8 and is written as e8 03 00 00.
            zip[at + offset + i] = static_cast<char>((size >> (8 * i)) & 0xff);
        }
    }
    return zip;
}

TEST_F(ZipArchiveTest, DeclaredSizesAreNotTrusted) {
    const std::string stored = ZipBuilder().add("data.bin", noise(1000)).compressed(false).bytes();
    // Two sizes far above the real 1000 bytes, nearly 4 GiB and 512 MiB, and two below it. Each
    // must fail the read, not yield padded or shortened data.
    const std::uint32_t sizes[] = {0xfffffff0u, 0x20000000u, 10u, 0u};
    for (std::uint32_t size : sizes) {
        SCOPED_TRACE(size);
        ZipArchive archive;
        ASSERT_TRUE(archive.openBuffer(withDeclaredSize(stored, size)));
        // Cleared after opening, so the one expected line comes from the read.
        m_log.clear();
        EXPECT_EQ(archive.read("data.bin"), std::nullopt);
        expectErrorLines(m_log, 1);
    }
    // The patch itself is sound: the true size reads.
    ZipArchive control;
    ASSERT_TRUE(control.openBuffer(withDeclaredSize(stored, 1000)));
    EXPECT_EQ(control.read("data.bin").value_or("").size(), 1000u);
}

}  // namespace
