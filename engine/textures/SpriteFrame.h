#pragma once
// A region of a texture that a sprite shows: the rectangle in texture pixels (for a rotated
// frame the picture lies turned by 90 degrees in it, so its width runs along the texture's
// height), the offset of the trimmed picture's centre from the untrimmed one's, and the
// untrimmed size.

#include "engine/Object.h"
#include "engine/Rc.h"
#include "engine/math/Geometry.h"
#include "engine/textures/Texture.h"

namespace engine {

class SpriteFrame : public Object {
public:
    // Retains the texture.
    SpriteFrame(Texture* texture, Rect rect, bool rotated, Point trimOffset, Size originalSize);

    Texture* texture() const { return m_texture.get(); }
    Rect rect() const { return m_rect; }
    bool rotated() const { return m_rotated; }
    Point trimOffset() const { return m_trimOffset; }
    Size originalSize() const { return m_originalSize; }
    // Where the trimmed picture lies in the untrimmed size, its size the rect's.
    Rect pictureRect() const;

private:
    const Rc<Texture> m_texture;
    const Rect m_rect;
    const bool m_rotated;
    const Point m_trimOffset;
    const Size m_originalSize;
};

}  // namespace engine
