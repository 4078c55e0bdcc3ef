#pragma once
// An image as GL holds it: its key (the resolved path it was loaded from), its size in pixels
// and in design units (the same: one pixel a unit), its GL name (headless 1, 2, 3 ...) and
// its sampling parameters. Made by the TextureCache.

#include <string>

#include "engine/Object.h"
#include "engine/gl/GLConstants.h"
#include "engine/math/Geometry.h"
#include "engine/textures/ImageHeader.h"

namespace engine {

struct TextureParams {
    unsigned minFilter = gl::kLinear;
    unsigned magFilter = gl::kLinear;
    unsigned wrapS = gl::kClampToEdge;
    unsigned wrapT = gl::kClampToEdge;

    bool operator==(const TextureParams&) const = default;
};

class Texture : public Object {
public:
    // Takes a GL name; the destructor deletes it.
    Texture(std::string key, ImageSize pixels);
    ~Texture() override;

    const std::string& key() const { return m_key; }
    int pixelsWide() const { return m_pixels.width; }
    int pixelsHigh() const { return m_pixels.height; }
    Size contentSize() const;
    unsigned name() const { return m_name; }

    // Bound to unit 0, then each parameter set.
    void setParams(const TextureParams& params);
    const TextureParams& params() const { return m_params; }

    // After the GL context was re-created: a new GL name, the given size, the parameters again.
    void reload(ImageSize pixels);

private:
    const std::string m_key;
    ImageSize m_pixels;
    unsigned m_name;
    TextureParams m_params;
};

}  // namespace engine
