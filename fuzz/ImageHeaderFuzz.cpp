// The image header reader (engine::readImageSize) and a texture load of the same bytes as a
// file of the asset tree. A size read must be inside the bounds the reader promises; a
// refusal must say why; the texture must have the size read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/textures/ImageHeader.h"
#include "engine/textures/TextureCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string bytes = fuzz_support::Bytes(data, size);
    std::string reason;
    const std::optional<engine::ImageSize> read = engine::readImageSize(bytes, reason);
    if (read && (read->width < 1 || read->height < 1 || read->width > engine::kMaxImageSide ||
                 read->height > engine::kMaxImageSide)) {
        fuzz_support::Finding("an image size outside the bounds");
    }
    if (!read && reason.empty()) {
        fuzz_support::Finding("an image refused without a reason");
    }
    if (!fuzz_support::WriteFile(fuzz_support::AssetFile("image.png"), bytes)) {
        fuzz_support::Finding("the scratch image cannot be written");
    }
    const engine::Texture* texture = engine::TextureCache::shared().load("image.png");
    if ((texture != nullptr) != read.has_value() ||
        (texture &&
         (texture->pixelsWide() != read->width || texture->pixelsHigh() != read->height))) {
        fuzz_support::Finding("the texture does not have the size of its header");
    }
    return 0;
}
