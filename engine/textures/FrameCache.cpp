/*
 * Loads named sprite frames from a JSON list and keeps them in a map for lookup by name.
 * addFrames() reads the file, parses it, loads the texture, then checks each entry against that
 * texture's pixel size. Frames are gathered in a local list first and reach the map only when the
 * last one has passed, so a refused list leaves the cache as it was. The helpers report a failure
 * by filling a reason, which addFrames() logs with the list's name.
 */
#include "FrameCache.h"

#include <json/json.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/JsonText.h"
#include "engine/textures/ImageHeader.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

std::unique_ptr<FrameCache> g_shared;

// Bounds each number read from a list, so the float sums in readFrame() stay small and whole pixel
// values stay exact.
constexpr double kLargest = kMaxImageSide;

// The member as `count` numbers within [low, high], else nothing.
std::optional<std::vector<float>> numbers(const Json::Value& value, Json::ArrayIndex count,
                                          double low, double high) {
    // A missing member arrives here as a JSON null, which is no array, so absence and a wrong
    // shape are refused alike.
    if (!value.isArray() || value.size() != count) {
        return std::nullopt;
    }
    std::vector<float> result;
    for (const Json::Value& item : value) {
        // The type test must come first, because asDouble() fails on values that cannot be
        // converted, such as objects.
        if (!item.isNumeric() || item.asDouble() < low || item.asDouble() > high) {
            return std::nullopt;
        }
        result.push_back(static_cast<float>(item.asDouble()));
    }
    return result;
}

struct FrameShape {
    Rect rect;
    bool rotated = false;
    Point trimOffset;
    Size originalSize;
};

// The frame's fields, or nothing with the reason.
std::optional<FrameShape> readFrame(const Json::Value& entry, const Texture& texture,
                                    std::string& reason) {
    // Looking up a member by name is only valid on a JSON object, so this guards the lookups
    // below.
    if (!entry.isObject()) {
        reason = "is not an object";
        return std::nullopt;
    }
    const auto rect = numbers(entry["rect"], 4, 0, kLargest);
    if (!rect) {
        reason = "has no \"rect\" of four numbers in 0.." + std::to_string(kMaxImageSide);
        return std::nullopt;
    }
    FrameShape shape;
    shape.rect = {{(*rect)[0], (*rect)[1]}, {(*rect)[2], (*rect)[3]}};
    // Set before the optional members are read, so it stays in force when "originalSize" is
    // absent.
    shape.originalSize = shape.rect.size;
    if (entry.isMember("rotated")) {
        if (!entry["rotated"].isBool()) {
            reason = "has a \"rotated\" that is not true or false";
            return std::nullopt;
        }
        shape.rotated = entry["rotated"].asBool();
    }
    if (entry.isMember("trimOffset")) {
        // Unlike the sizes, an offset may be negative.
        const auto offset = numbers(entry["trimOffset"], 2, -kLargest, kLargest);
        if (!offset) {
            reason = "has a \"trimOffset\" that is not two numbers";
            return std::nullopt;
        }
        shape.trimOffset = {(*offset)[0], (*offset)[1]};
    }
    if (entry.isMember("originalSize")) {
        const auto size = numbers(entry["originalSize"], 2, 0, kLargest);
        if (!size) {
            reason = "has an \"originalSize\" that is not two numbers in 0.." +
                     std::to_string(kMaxImageSide);
            return std::nullopt;
        }
        shape.originalSize = {(*size)[0], (*size)[1]};
    }
    // A rotated picture lies turned in the texture: its width runs along the texture's height.
    const Size covered =
        shape.rotated ? Size{shape.rect.size.height, shape.rect.size.width} : shape.rect.size;
    // For a rotated frame the sides are swapped first: a rect of [0, 0, 100, 50] covers 50 x 100
    // pixels, so it fits a texture 64 wide and 128 high, though unrotated it would not. Touching
    // the edge exactly is allowed.
    if (shape.rect.origin.x + covered.width > static_cast<float>(texture.pixelsWide()) ||
        shape.rect.origin.y + covered.height > static_cast<float>(texture.pixelsHigh())) {
        reason = "has a \"rect\" outside its texture of " + std::to_string(texture.pixelsWide()) +
                 "x" + std::to_string(texture.pixelsHigh());
        return std::nullopt;
    }
    return shape;
}

// The list's "frames" object, or nothing with the reason.
std::optional<Json::Value> readList(const std::string& bytes, std::string& reason) {
    std::optional<Json::Value> root = parseJsonText(bytes, reason);
    if (!root) {
        return std::nullopt;
    }
    // The object test on the root has to run first, since indexing an array or a number by name is
    // an error in JsonCpp.
    if (!root->isObject() || !(*root)["frames"].isObject()) {
        reason = "has no \"frames\" object";
        return std::nullopt;
    }
    return (*root)["frames"];
}

}  // namespace

FrameCache& FrameCache::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<FrameCache>();
    }
    return *g_shared;
}

void FrameCache::purgeShared() {
    // Releases the cache's references to its frames; the next shared() call starts with an empty
    // cache.
    g_shared.reset();
}

bool FrameCache::addFrames(const std::string& listFile, const std::string& textureFile) {
    const std::optional<std::string> bytes = FileUtils::shared().readAll(listFile);
    if (!bytes) {
        return false;
    }
    std::string reason;
    const std::optional<Json::Value> frames = readList(*bytes, reason);
    if (!frames) {
        log(kLogError, "frames " + listFile + ": " + reason);
        return false;
    }
    // Loaded only after the list has parsed, so a malformed list does not bring in a texture. It
    // is needed before the frames, as their rectangles are checked against its size.
    Texture* texture = TextureCache::shared().load(textureFile);
    if (!texture) {
        return false;
    }
    // Holds the frames until the whole list is accepted. Storing them in the map directly would
    // leave half a list behind when a later frame is refused.
    std::vector<std::pair<std::string, Rc<SpriteFrame>>> read;
    for (const std::string& name : frames->getMemberNames()) {
        const std::optional<FrameShape> shape = readFrame((*frames)[name], *texture, reason);
        if (!shape) {
            log(kLogError, "frames " + listFile + ": frame \"" + name + "\" " + reason);
            return false;
        }
        read.emplace_back(name, makeRc<SpriteFrame>(texture, shape->rect, shape->rotated,
                                                    shape->trimOffset, shape->originalSize));
    }
    for (auto& [name, frame] : read) {
        // Replacing an entry drops the cache's reference to the earlier frame of that name.
        m_frames[name] = std::move(frame);
    }
    return true;
}

SpriteFrame* FrameCache::frame(const std::string& name) const {
    const auto found = m_frames.find(name);
    if (found == m_frames.end()) {
        log(kLogWarning, "frame \"" + name + "\" is in no frame list");
        return nullptr;
    }
    // The cache keeps its own reference and hands out a plain pointer. A caller that needs the
    // frame after its name is replaced or the cache is purged must hold a reference of its own.
    return found->second.get();
}

}  // namespace engine
