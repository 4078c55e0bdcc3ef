#pragma once
// Image files for the texture suites: the small real PNG and JPEG files under
// tests/engine/data, and PNG headers made to measure (a header is all a headless texture
// load reads).

#include <cstdint>
#include <string>

namespace testing_support {

// The bytes of tests/engine/data/<name>; empty when it cannot be read.
std::string ImageFile(const std::string& name);

struct PngFields {
    std::uint32_t width = 3;
    std::uint32_t height = 2;
    unsigned bitDepth = 8;
    unsigned colourType = 6;
    unsigned interlace = 0;
    std::uint32_t chunkLength = 13;
};

// The PNG signature and an IHDR chunk with the fields (its CRC zero).
std::string PngHeader(const PngFields& fields);

}  // namespace testing_support
