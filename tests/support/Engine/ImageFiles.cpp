/*
 * Reads image files, builds the opening bytes of a PNG from chosen fields, and decodes a narrow
 * kind of PNG without the engine's own loader. DecodePng walks the chunks, checks each CRC,
 * gathers the IDAT data, then inflates it and cuts it into pixels. The first problem found is put
 * into the result's error text and ends the work, so a caller looks at error before it uses the
 * pixels.
 */
#include "ImageFiles.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

// Highest byte first, as PNG stores its numbers: 640 (0x280) becomes 00 00 02 80.
std::string bigEndian(std::uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return bytes;
}

// The caller must make sure that four bytes follow `at`.
std::uint32_t readBigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        // Without the unsigned cast a byte from 0x80 up could be sign-extended and spoil the
        // higher bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + index]);
    }
    return value;
}

std::string inflated(const std::string& data, std::string& error) {
    z_stream stream{};
    inflateInit(&stream);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[16384];
    int status = Z_OK;
    // Inflate answers Z_OK while it makes progress. Data cut short ends in another status once the
    // input is used up, so the loop stops and the check below reports it.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        // Only the filled part of the buffer is taken; the last round seldom fills it.
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = "IDAT data is not one whole zlib stream";
    }
    return out;
}

// The pixels of inflated rows, each a filter byte (0) and width RGBA pixels.
void readRows(const std::string& rows, DecodedPng& png) {
    // A picture 2 wide and 3 high has rows of 1 + 4 * 2 = 9 bytes, 27 in all; any other total is
    // refused, which keeps the indexing below in bounds.
    const std::size_t rowSize = 1 + 4 * static_cast<std::size_t>(png.width);
    if (rows.size() != rowSize * static_cast<std::size_t>(png.height)) {
        png.error = "image data of " + std::to_string(rows.size()) + " bytes";
        return;
    }
    for (std::size_t row = 0; row < rows.size(); row += rowSize) {
        // Other filters store differences from neighbouring bytes, which this reader does not
        // undo.
        if (rows[row] != 0) {
            png.error = "a row with filter " + std::to_string(rows[row]);
            return;
        }
        for (std::size_t at = row + 1; at < row + rowSize; at += 4) {
            png.pixels.push_back(
                {static_cast<std::uint8_t>(rows[at]), static_cast<std::uint8_t>(rows[at + 1]),
                 static_cast<std::uint8_t>(rows[at + 2]), static_cast<std::uint8_t>(rows[at + 3])});
        }
    }
}

}  // namespace

// A missing file gives an empty string, which DecodePng answers with "no PNG signature".
std::string ImageFile(const std::string& name) {
    std::ifstream file(std::string(KQ_ENGINE_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Gives 33 bytes: signature 8, length 4, type 4, fields 13, CRC 4. The length is written as given,
// even if it is not 13, and the CRC is left as zeros rather than computed.
std::string PngHeader(const PngFields& fields) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(fields.chunkLength) + "IHDR" +
           bigEndian(fields.width) + bigEndian(fields.height) + static_cast<char>(fields.bitDepth) +
           static_cast<char>(fields.colourType) + '\0' + '\0' +
           static_cast<char>(fields.interlace) + std::string(4, '\0');
}

DecodedPng DecodePng(const std::string& bytes) {
    DecodedPng png;
    // Input shorter than eight bytes compares unequal, so the walk below can start at 8.
    if (bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) {
        png.error = "no PNG signature";
        return png;
    }
    std::vector<std::string> types;
    std::string imageData;
    std::size_t at = 8;
    // Twelve bytes are the least a chunk takes: length, type and CRC of four each. The condition
    // also keeps the subtraction below from wrapping under zero.
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = readBigEndian(bytes, at);
        if (length > bytes.size() - at - 12) {
            png.error = "a chunk runs past the end";
            return png;
        }
        const std::string typed = bytes.substr(at + 4, 4 + length);
        // The CRC covers the type and the data but not the length.
        const std::uint32_t crc = static_cast<std::uint32_t>(crc32(
            0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
        if (crc != readBigEndian(bytes, at + 8 + length)) {
            png.error = "bad CRC of chunk " + typed.substr(0, 4);
            return png;
        }
        types.push_back(typed.substr(0, 4));
        const std::string data = typed.substr(4);
        if (types.back() == "IHDR") {
            // The size is compared with itself, so what counts is the rest: depth 8, colour type
            // 6, three zeros, and 13 bytes in total.
            if (data != std::string(data.substr(0, 8)) + "\x08\x06" + std::string(3, '\0')) {
                png.error = "IHDR is not 8-bit RGBA, not interlaced";
                return png;
            }
            png.width = static_cast<int>(readBigEndian(data, 0));
            png.height = static_cast<int>(readBigEndian(data, 4));
        } else if (types.back() == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // inflating.
            imageData += data;
        }
        at += 12 + length;
    }
    // Bytes left over after the last whole chunk fail here as well; the empty check must come
    // before front() and back().
    if (at != bytes.size() || types.empty() || types.front() != "IHDR" || types.back() != "IEND") {
        png.error = "chunks are not IHDR first and IEND last";
        return png;
    }
    // An inflate failure lands in png.error, and the rows are then left unread.
    const std::string rows = inflated(imageData, png.error);
    if (png.error.empty()) {
        readRows(rows, png);
    }
    return png;
}

}  // namespace testing_support
