// The frame list reader (engine::FrameCache::addFrames) over a 64 x 32 texture: a list either
// adds all its frames, each inside the texture, or nothing.

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/textures/FrameCache.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The PNG signature and an IHDR chunk of 64 x 32 RGBA: all a headless texture load reads.
const std::string& SheetHeader() {
    static const std::string header = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) +
                                      std::string("\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0\0\0\0\0", 17);
    return header;
}

// The member names of the list's "frames" object, when the bytes read as JSON at all.
Json::Value::Members FrameNames(const std::string& bytes) {
    Json::Value root;
    std::istringstream stream(bytes);
    // The reader throws past its depth limit; such a list has no frames to look at.
    try {
        if (!Json::parseFromStream(Json::CharReaderBuilder(), stream, &root, nullptr) ||
            !root.isObject() || !root["frames"].isObject()) {
            return {};
        }
    } catch (const Json::Exception&) {
        return {};
    }
    return root["frames"].getMemberNames();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string bytes = fuzz_support::Bytes(data, size);
    if (!fuzz_support::WriteFile(fuzz_support::AssetFile("sheet.png"), SheetHeader()) ||
        !fuzz_support::WriteFile(fuzz_support::AssetFile("sheet.plist"), bytes)) {
        fuzz_support::Finding("the scratch files cannot be written");
    }
    engine::FrameCache& frames = engine::FrameCache::shared();
    const bool added = frames.addFrames("sheet.plist", "sheet.png");
    for (const std::string& name : FrameNames(bytes)) {
        const engine::SpriteFrame* frame = frames.frame(name);
        if ((frame != nullptr) != added) {
            fuzz_support::Finding("a list added some of its frames");
        }
        if (!frame) {
            continue;
        }
        const engine::Rect rect = frame->rect();
        const float wide = frame->rotated() ? rect.size.height : rect.size.width;
        const float high = frame->rotated() ? rect.size.width : rect.size.height;
        if (rect.origin.x < 0 || rect.origin.y < 0 || wide < 0 || high < 0 ||
            rect.origin.x + wide > 64 || rect.origin.y + high > 32) {
            fuzz_support::Finding("a frame outside its texture");
        }
    }
    return 0;
}
