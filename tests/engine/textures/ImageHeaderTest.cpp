/*
 * Checks the reader that finds the pixel size of a PNG or JPEG from its first bytes and gives a
 * reason when it cannot. Real image files are combined with headers built byte by byte, which
 * reach limits and errors that ordinary files do not show. The reader returns an optional size and
 * writes its reason into a string passed by the caller. The last test cuts real files at each
 * length up to the end of their headers, to show that a short file is refused and that a complete
 * header is enough.
 */
#include "engine/textures/ImageHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/Engine/ImageFiles.h"

namespace {

using testing_support::ImageFile;
using testing_support::PngHeader;

// High byte first, as JPEG stores its numbers: 640 is 0x0280 and becomes 02 80.
std::string twoBytes(std::uint32_t value) {
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

// SOI, the segments given, then a baseline frame header of the size.
std::string jpegWith(const std::string& segments, std::uint32_t width, std::uint32_t height,
                     unsigned frameMarker = 0xC0) {
    // The segment length of 11 counts its own two bytes, then one for precision, two each for
    // height and width, one for the component count and three for the single component. Height
    // comes before width in the file. Literals with a zero byte need an explicit length, or the
    // string would end at the zero.
    return std::string("\xFF\xD8", 2) + segments + '\xFF' + static_cast<char>(frameMarker) +
           twoBytes(11) + '\x08' + twoBytes(height) + twoBytes(width) + '\x01' +
           std::string("\x01\x11\x00", 3);
}

// Where the frame header (the segment of the marker) ends in a JPEG file.
std::size_t frameHeaderEnd(const std::string& bytes, const char* marker) {
    // Steps over the two marker bytes to the length field. That length includes the field itself,
    // so adding it to the field's position gives the end of the segment. The bytes must contain
    // the marker. The casts keep a byte above 127 from turning negative.
    const std::size_t at = bytes.find(marker) + 2;
    return at + ((static_cast<unsigned char>(bytes[at]) << 8) |
                 static_cast<unsigned char>(bytes[at + 1]));
}

// Expects a refusal and hands back the reason. The check does not stop the test, so the caller
// still compares the text.
std::string reasonFor(const std::string& bytes) {
    std::string reason;
    EXPECT_FALSE(engine::readImageSize(bytes, reason).has_value());
    return reason;
}

TEST(ImageHeaderTest, ReadsTheSizeOfRealFiles) {
    const struct {
        const char* file;
        engine::ImageSize expected;
    } cases[] = {
        {"tile.png", {3, 2}},
        {"photo.jpg", {5, 4}},
        {"progressive.jpg", {7, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ImageFile(c.file);
        // Stops here if the file came back empty, so the reader is not blamed for it.
        ASSERT_FALSE(bytes.empty());
        std::string reason;
        EXPECT_EQ(engine::readImageSize(bytes, reason), c.expected) << reason;
    }
}

// The fill-byte case has an extra FF before marker D0, then marker 01; neither carries a length,
// so the reader must go on directly to the next marker. In the table case the marker C4 lies among
// the frame markers' numbers but is no frame, and its length of 3 covers the length field and one
// byte.
TEST(ImageHeaderTest, ReadsHandMadeHeadersAtTheLimits) {
    const struct {
        const char* what;
        std::string bytes;
        engine::ImageSize expected;
    } cases[] = {
        {"largest PNG", PngHeader({.width = 16384, .height = 16384}), {16384, 16384}},
        {"palette PNG, interlaced",
         PngHeader({.bitDepth = 4, .colourType = 3, .interlace = 1}),
         {3, 2}},
        {"JPEG with fill bytes and restart markers first",
         jpegWith(std::string("\xFF\xFF\xD0\xFF\x01", 5), 32, 16),
         {32, 16}},
        {"JPEG with a table segment first",
         jpegWith(std::string("\xFF\xC4\x00\x03\x00", 5), 9, 8),
         {9, 8}},
        {"progressive JPEG frame", jpegWith("", 640, 480, 0xC2), {640, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        EXPECT_EQ(engine::readImageSize(c.bytes, reason), c.expected) << reason;
    }
}

// PngHeader without arguments describes a 3 x 2 image with 8 bits and colour type 6, so each PNG
// case changes just the fields it names. Marker numbers in the reasons are decimal: 218 is 0xDA
// and 217 is 0xD9. A segment's byte position is that of its length field, 4 when it follows
// directly on the two start bytes and a marker. A length of 1 is bad because the field alone takes
// 2.
TEST(ImageHeaderTest, RefusesBadHeadersSayingWhy) {
    const struct {
        const char* what;
        std::string bytes;
        // Compared in full, so a change to the reader's wording has to be made here too. The width
        // of 0x80000000 must appear as 2147483648, not as a negative number.
        std::string reason;
    } cases[] = {
        {"empty", "", "neither a PNG nor a JPEG"},
        {"another format", "GIF89a\x03\x00\x02\x00", "neither a PNG nor a JPEG"},
        {"PNG without IHDR first", PngHeader({.chunkLength = 12}),
         "PNG does not begin with its IHDR chunk"},
        {"PNG of width 0", PngHeader({.width = 0}), "PNG size 0x2 outside 1..16384"},
        {"PNG too high", PngHeader({.height = 16385}), "PNG size 3x16385 outside 1..16384"},
        {"PNG width past int", PngHeader({.width = 0x80000000u}),
         "PNG size 2147483648x2 outside 1..16384"},
        {"PNG bit depth 3", PngHeader({.bitDepth = 3, .colourType = 0}),
         "PNG bit depth 3 with colour type 0 unknown"},
        {"RGBA PNG at 4 bits", PngHeader({.bitDepth = 4}),
         "PNG bit depth 4 with colour type 6 unknown"},
        {"PNG colour type 5", PngHeader({.colourType = 5}),
         "PNG bit depth 8 with colour type 5 unknown"},
        {"PNG interlace 2", PngHeader({.interlace = 2}),
         "PNG compression, filter or interlace method unknown"},
        {"JPEG without a marker", std::string("\xFF\xD8\x12\x34", 4),
         "JPEG marker expected at byte 2"},
        {"JPEG scan before its frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6),
         "JPEG has no frame header before marker 218"},
        {"JPEG end before its frame", std::string("\xFF\xD8\xFF\xD9", 4),
         "JPEG has no frame header before marker 217"},
        {"JPEG segment length 1", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6),
         "JPEG segment at byte 4 is cut short or has a bad length"},
        {"JPEG segment past the end", std::string("\xFF\xD8\xFF\xE0\x00\x10\x00", 7),
         "JPEG segment at byte 4 is cut short or has a bad length"},
        {"JPEG only fill bytes", std::string("\xFF\xD8\xFF\xFF\xFF", 5),
         "JPEG ends before its frame header"},
        {"JPEG height left to a DNL", jpegWith("", 5, 0), "JPEG size 5x0 outside 1..16384"},
        {"JPEG frame header too short", std::string("\xFF\xD8\xFF\xC0\x00\x05\x08\x00\x01", 9),
         "JPEG frame header too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reasonFor(c.bytes), c.reason);
    }
}

TEST(ImageHeaderTest, RefusesEveryTruncationOfTheHeader) {
    // Cut anywhere before the end of the PNG's IHDR chunk or the JPEG's frame header.
    const struct {
        const char* file;
        // For the PNG this is 8 signature bytes, 4 for the chunk length, 4 for its type, 13 of
        // data and 4 of checksum, 33 in all. For a JPEG it depends on the segments before the
        // frame and is worked out from the file.
        std::size_t headerEnd;
    } cases[] = {
        {"tile.png", 33},
        {"photo.jpg", frameHeaderEnd(ImageFile("photo.jpg"), "\xFF\xC0")},
        {"progressive.jpg", frameHeaderEnd(ImageFile("progressive.jpg"), "\xFF\xC2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ImageFile(c.file);
        // The file must go on past its header, otherwise the cuts below would not be separating
        // the header from the rest.
        ASSERT_LT(c.headerEnd, bytes.size());
        for (std::size_t length = 0; length < c.headerEnd; ++length) {
            std::string reason;
            EXPECT_FALSE(engine::readImageSize(bytes.substr(0, length), reason).has_value())
                << length;
            EXPECT_FALSE(reason.empty());
        }
        std::string reason;
        // The counterpart to the loop: one byte more than the longest refused piece, and the size
        // is found without any image data after it.
        EXPECT_TRUE(engine::readImageSize(bytes.substr(0, c.headerEnd), reason).has_value())
            << reason;
    }
}

}  // namespace
