/*
 * Finds an image's pixel size by looking at its leading bytes and walking the matching header
 * format. readImageSize() picks the PNG or JPEG reader by signature; a PNG has its size at fixed
 * offsets, while a JPEG is stepped through segment by segment until a frame header turns up. Both
 * readers check that bytes exist before indexing them and end in checkedSize(), which applies the
 * same limits to either format. Each failure returns nothing and fills the reason.
 */
#include "ImageHeader.h"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
// Signature, chunk length and type, the 13 bytes of IHDR, its CRC.
constexpr std::size_t kPngHeaderBytes = 8 + 8 + 13 + 4;

// The caller must make sure that offset + count lies within the bytes. At most four bytes fit the
// result; the two bytes 0x01 0x2C give 300.
std::uint32_t bigEndian(std::string_view bytes, std::size_t offset, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// The values are compared while still unsigned, so a side of 0x80000000 is refused here rather
// than turning negative in the cast to int below.
std::optional<ImageSize> checkedSize(std::uint32_t width, std::uint32_t height, const char* kind,
                                     std::string& reason) {
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) {
        reason = std::string(kind) + " size " + std::to_string(width) + "x" +
                 std::to_string(height) + " outside 1.." + std::to_string(kMaxImageSide);
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

bool knownPngFormat(unsigned bitDepth, unsigned colourType) {
    switch (colourType) {
        case 0:  // grey
            return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 ||
                   bitDepth == 16;
        case 3:  // palette
            return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        case 2:  // RGB
        case 4:  // grey and alpha
        case 6:  // RGBA
            return bitDepth == 8 || bitDepth == 16;
        default:
            return false;
    }
}

std::optional<ImageSize> readPng(std::string_view bytes, std::string& reason) {
    // This one test covers the fixed offsets used below, the highest of which is 28 in a header of
    // 33 bytes.
    if (bytes.size() < kPngHeaderBytes) {
        reason = "PNG header truncated";
        return std::nullopt;
    }
    // The chunk length sits at offset 8 and its type at 12, so the chunk's data starts at 16:
    // width, height, then five single bytes from 24 to 28.
    if (bigEndian(bytes, 8, 4) != 13 || bytes.substr(12, 4) != "IHDR") {
        reason = "PNG does not begin with its IHDR chunk";
        return std::nullopt;
    }
    const auto byteAt = [&](std::size_t offset) {
        return static_cast<unsigned char>(bytes[offset]);
    };
    const unsigned bitDepth = byteAt(24);
    const unsigned colourType = byteAt(25);
    if (!knownPngFormat(bitDepth, colourType)) {
        reason = "PNG bit depth " + std::to_string(bitDepth) + " with colour type " +
                 std::to_string(colourType) + " unknown";
        return std::nullopt;
    }
    if (byteAt(26) != 0 || byteAt(27) != 0 || byteAt(28) > 1) {
        reason = "PNG compression, filter or interlace method unknown";
        return std::nullopt;
    }
    return checkedSize(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4), "PNG", reason);
}

bool isFrameHeader(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: TEM and the restart markers.
bool standsAlone(unsigned marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

std::optional<ImageSize> readJpeg(std::string_view bytes, std::string& reason) {
    // Every turn moves past at least one byte, so the walk ends.
    std::size_t at = 2;
    while (true) {
        // Needed on each turn, since a skipped segment may end exactly at the end of the bytes.
        if (at >= bytes.size()) {
            reason = "JPEG ends before its frame header";
            return std::nullopt;
        }
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
            reason = "JPEG marker expected at byte " + std::to_string(at);
            return std::nullopt;
        }
        // A marker may be preceded by any number of 0xFF bytes; the first other byte is its code.
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
            ++at;  // fill bytes
        }
        if (at >= bytes.size()) {
            reason = "JPEG ends before its frame header";
            return std::nullopt;
        }
        const unsigned marker = static_cast<unsigned char>(bytes[at++]);
        if (standsAlone(marker)) {
            // There is no length field to skip, so the next marker is expected right here.
            continue;
        }
        // Stuffed zero, a second start of image, end of image and start of scan: after any of
        // these, no frame header can properly follow.
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) {
            reason = "JPEG has no frame header before marker " + std::to_string(marker);
            return std::nullopt;
        }
        // The marker code was read from inside the bytes, so at is at most their size and the
        // subtraction cannot wrap.
        if (bytes.size() - at < 2) {
            reason = "JPEG ends before its frame header";
            return std::nullopt;
        }
        const std::size_t length = bigEndian(bytes, at, 2);
        // A segment's length counts its own two bytes, so less than 2 is impossible, and a value
        // of 0 would leave the walk standing still.
        if (length < 2 || bytes.size() - at < length) {
            reason =
                "JPEG segment at byte " + std::to_string(at) + " is cut short or has a bad length";
            return std::nullopt;
        }
        if (isFrameHeader(marker)) {
            // Length, precision, height, width, component count.
            if (length < 8) {
                reason = "JPEG frame header too short";
                return std::nullopt;
            }
            // Height comes before width in a JPEG frame header. From the length field at offset
            // at, precision is at +2, height at +3 and width at +5.
            return checkedSize(bigEndian(bytes, at + 5, 2), bigEndian(bytes, at + 3, 2), "JPEG",
                               reason);
        }
        // at still points to the length field, which the length includes. With a first segment of
        // FF E0 00 10, at is 4 and the length 16, so the next marker is expected at byte 20.
        at += length;
    }
}

}  // namespace

std::optional<ImageSize> readImageSize(std::string_view bytes, std::string& reason) {
    // On fewer than eight bytes substr() returns what there is, and the comparison simply fails.
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) {
        return readPng(bytes, reason);
    }
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8) {
        return readJpeg(bytes, reason);
    }
    reason = "neither a PNG nor a JPEG";
    return std::nullopt;
}

}  // namespace engine
