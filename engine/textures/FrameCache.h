#pragma once
// Sprite frames by name, read from frame lists. A list is JSON:
//
//   {"frames": {"cellmap.plist/block1.png": {"rect": [x, y, w, h], "rotated": false,
//                                            "trimOffset": [0, 0], "originalSize": [w, h]}}}
//
// "rect" (texture pixels) is required; "rotated" defaults to false, "trimOffset" to (0, 0),
// "originalSize" to the rectangle's size. Names are used as written; a name read again
// replaces its frame. A list is outside input: one that cannot be read, is not that JSON,
// has a frame of the wrong shape or a rectangle outside its texture, is refused whole with
// one log line (a texture that cannot be loaded is logged by the texture cache), and adds
// nothing. Render thread only.

#include <map>
#include <string>

#include "engine/Rc.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

class FrameCache {
public:
    // The process-wide cache, created on first use; dropped by engine::resetForTests().
    static FrameCache& shared();
    static void purgeShared();

    FrameCache() = default;
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // The frames of the list, over the texture (through the TextureCache); false when refused.
    bool addFrames(const std::string& listFile, const std::string& textureFile);
    // The frame, or null (logged) when no list had it.
    SpriteFrame* frame(const std::string& name) const;

private:
    std::map<std::string, Rc<SpriteFrame>> m_frames;
};

}  // namespace engine
