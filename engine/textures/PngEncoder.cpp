/*
 * Writes 8-bit RGBA images as PNG bytes in memory. Both public functions check the size, then give
 * png() a callback that yields one row at a time, filter byte included. png() joins the signature
 * and three chunks, with deflatedRows() compressing the rows into a single IDAT. Rows are fed to
 * zlib one by one, so no unpacked copy of the whole image is made.
 */
#include "PngEncoder.h"

#include <zlib.h>

#include <array>
#include <cstdint>

#include "engine/EngineFail.h"

namespace engine {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr unsigned char kBitDepth = 8;
constexpr unsigned char kColourTypeRgba = 6;

// PNG stores its integers with the highest byte first, whatever the machine's order: 300 becomes
// 00 00 01 2C.
void appendUint32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

// Length, type, data and the CRC of type and data.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, not the type or the CRC; IEND therefore has length 0.
    appendUint32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendUint32(out,
                 static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                  static_cast<uInt>(typed.size()))));
}

// The fields add up to the 13 bytes an IHDR must have: 4 + 4 + 1 + 1 + 3.
std::string headerData(ImageSize size) {
    std::string data;
    appendUint32(data, static_cast<std::uint32_t>(size.width));
    appendUint32(data, static_cast<std::uint32_t>(size.height));
    data.push_back(static_cast<char>(kBitDepth));
    data.push_back(static_cast<char>(kColourTypeRgba));
    data.append(3, '\0');  // compression, filter and interlace methods
    return data;
}

// The rows `rowAt` gives, each with its filter byte, as one zlib stream.
template <class RowAt>
std::string deflatedRows(RowAt rowAt, int rows) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) {
        fail("PNG encoder: zlib could not start deflating");
    }
    std::string out;
    std::array<unsigned char, 16384> buffer;
    for (int index = 0; index < rows; ++index) {
        // A reference to the callback's own buffer. It has to stay unchanged until the inner loop
        // has consumed it; the next rowAt() call may overwrite it.
        const std::string& row = rowAt(index);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = static_cast<uInt>(row.size());
        // Z_FINISH goes with the last row and closes the stream. With no rows it would never be
        // passed, so the size check in the callers must come first.
        const int flush = index + 1 == rows ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            out.append(reinterpret_cast<const char*>(buffer.data()),
                       buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

void checkSize(ImageSize size) {
    if (size.width < 1 || size.height < 1 || size.width > kMaxImageSide ||
        size.height > kMaxImageSide) {
        fail("PNG encoder: image size " + std::to_string(size.width) + "x" +
             std::to_string(size.height) + " outside 1.." + std::to_string(kMaxImageSide));
    }
}

template <class RowAt>
std::string png(ImageSize size, RowAt rowAt) {
    // The array's size includes the terminating zero, which is not part of the signature.
    std::string png(kSignature, sizeof kSignature - 1);
    appendChunk(png, "IHDR", headerData(size));
    appendChunk(png, "IDAT", deflatedRows(rowAt, size.height));
    appendChunk(png, "IEND", "");
    return png;
}

}  // namespace

std::string encodeSolidPng(ImageSize size, Color4B colour) {
    checkSize(size);
    std::string row(1, '\0');  // filter 0: the bytes as they are
    for (int x = 0; x < size.width; ++x) {
        row.push_back(static_cast<char>(colour.r));
        row.push_back(static_cast<char>(colour.g));
        row.push_back(static_cast<char>(colour.b));
        row.push_back(static_cast<char>(colour.a));
    }
    // Each row of a solid image is the same, so one buffer serves for all of them.
    return png(size, [&](int) -> const std::string& { return row; });
}

std::string encodePng(ImageSize size, std::span<const std::uint8_t> rgba) {
    checkSize(size);
    // Widened before multiplying, so the byte counts are worked out in std::size_t rather than
    // int.
    const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4;
    if (rgba.size() != rowBytes * static_cast<std::size_t>(size.height)) {
        fail("PNG encoder: " + std::to_string(rgba.size()) + " bytes for an image of " +
             std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    // Lives outside the callback because the callback returns a reference to it; a local string
    // there would be gone before zlib read it.
    std::string row;
    return png(size, [&](int index) -> const std::string& {
        // Cuts the buffer back to the filter byte before the pixels are added. For an image 2
        // pixels wide each row is 1 + 8 bytes, and row 1 is copied from offset 8.
        row.assign(1, '\0');  // filter 0
        row.append(reinterpret_cast<const char*>(rgba.data()) + rowBytes * index, rowBytes);
        return row;
    });
}

}  // namespace engine
