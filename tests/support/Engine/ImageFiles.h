#pragma once
// Image files for the texture suites: the small real PNG and JPEG files under
// tests/engine/data, PNG headers made to measure (a header is all a headless texture
// load reads), and written PNG files decoded back.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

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

struct DecodedPng {
    std::string error;  // empty when the file decoded
    int width = 0;
    int height = 0;
    std::vector<engine::Color4B> pixels;  // rows from the top
};

// An 8-bit RGBA, non-interlaced PNG whose rows all use filter 0, as the engine writes them:
// the signature, every chunk's CRC, IHDR first, the IDAT data inflated, IEND last. Anything
// else is an error naming what is wrong.
DecodedPng DecodePng(const std::string& bytes);

}  // namespace testing_support
