/*
 * Reads test images whole as byte strings and builds the start of a PNG from chosen field values.
 */
#include "ImageFiles.h"

#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

std::string bigEndian(std::uint32_t value) {
    std::string bytes;
    // Most significant byte first, as PNG stores its integers: 13 becomes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return bytes;
}

}  // namespace

std::string ImageFile(const std::string& name) {
    std::ifstream file(std::string(KQ_ENGINE_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string PngHeader(const PngFields& fields) {
    // After the colour type come zero compression and filter methods, as the IHDR layout orders
    // them.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(fields.chunkLength) + "IHDR" +
           bigEndian(fields.width) + bigEndian(fields.height) + static_cast<char>(fields.bitDepth) +
           static_cast<char>(fields.colourType) + '\0' + '\0' + static_cast<char>(fields.interlace) +
           std::string(4, '\0');
}

}  // namespace testing_support
