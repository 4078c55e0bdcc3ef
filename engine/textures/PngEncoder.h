#pragma once
// PNG files as the headless engine writes them: 8-bit RGBA, not interlaced, every row with
// filter 0, the image data deflated by zlib in one IDAT chunk.
//
//   std::string bytes = encodeSolidPng({64, 32}, {255, 0, 0, 255});   // 64 x 32 of red
//   std::string shot = encodePng({64, 32}, pixels);                     // RGBA rows from the top

#include <cstdint>
#include <span>
#include <string>

#include "engine/math/Color.h"
#include "engine/textures/ImageHeader.h"

namespace engine {

// An image of the size with every pixel the colour. Both sides must be 1..kMaxImageSide
// (else fatal); rows are deflated one at a time, so memory stays at one row.
std::string encodeSolidPng(ImageSize size, Color4B colour);

// An image of the RGBA rows, from the top; the size as above, and exactly its bytes (else
// fatal).
std::string encodePng(ImageSize size, std::span<const std::uint8_t> rgba);

}  // namespace engine
