#pragma once
// The pixel size of a PNG or JPEG image, read from its header alone. Image files are outside
// input: any bytes are safe, only the header's bytes are read, and a size outside
// 1..kMaxImageSide on either side is refused.
//
//   std::string reason;
//   std::optional<ImageSize> size = readImageSize(bytes, reason);  // nothing: reason says why
//
// PNG: the signature, then an IHDR chunk of 13 bytes (with its CRC present, not checked) with
// a known bit depth and colour type pair, compression and filter method 0, interlace 0 or 1.
// JPEG: SOI, then marker segments up to the first frame header (SOF0-SOF15 less DHT, JPG,
// DAC), whose height must not be 0 (a height defined later by DNL is not supported).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

constexpr int kMaxImageSide = 16384;

struct ImageSize {
    int width = 0;
    int height = 0;

    bool operator==(const ImageSize&) const = default;
};

std::optional<ImageSize> readImageSize(std::string_view bytes, std::string& reason);

}  // namespace engine
