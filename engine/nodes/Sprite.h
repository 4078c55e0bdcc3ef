#pragma once
// A picture: a region of a texture on a quad of the node's content size.
//
//   Sprite* star = Sprite::createWithFrame("cellmap.plist/star.png");   // null when missing
//   star->setFlipX(true);
//
// The region is a rectangle in texture pixels of the picture's size. Rotated, the picture
// lies turned clockwise by 90 degrees from the region's origin (its width runs along the
// texture's height), as frame lists have it. The content size is the untrimmed size; the
// picture sits centred in it, moved by a frame's trim offset.
// quad() has the picture's vertices in the order (0, h), (0, 0), (w, h), (w, 0) (top left,
// bottom left, top right, bottom right) and their texture coordinates (0..1, v down).
//
// Drawing: the program in use with the model-view as its standard uniform, the blend
// function set, the texture bound to unit 0, the position, colour and texture-coordinate
// attributes set; then onBeforeDraw() (a subclass sets its own uniforms there), then a
// four-vertex triangle strip and a "sprite" draw record. Anchored at its centre.

#include <array>
#include <string>

#include "engine/Rc.h"
#include "engine/gl/GLProgram.h"
#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"
#include "engine/render/DrawRecord.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture.h"

namespace engine {

struct SpriteQuad {
    std::array<Point, 4> vertices;
    std::array<Point, 4> texCoords;
};

class Sprite : public Node, public Colored {
public:
    // No picture (drawing nothing) until a frame or a texture is set.
    static Sprite* create();
    // The whole image; null when it cannot be loaded (logged by the texture cache).
    static Sprite* create(const std::string& file);
    // Null when no frame list had the frame (logged by the frame cache).
    static Sprite* createWithFrame(const std::string& frameName);
    // The rectangle of the texture; null for no texture.
    static Sprite* createWithTexture(Texture* texture, Rect rect);

    std::string className() const override { return "Sprite"; }

    Texture* texture() const { return m_texture.get(); }
    // Keeps the region. A null texture is misuse.
    void setTexture(Texture* texture);
    Rect region() const { return m_region; }
    bool isRegionRotated() const { return m_rotated; }
    // The region, with the content size the untrimmed size; drops a frame's trim offset.
    void setRegion(Rect rect, bool rotated, Size untrimmedSize);
    // The frame's texture and region, its original size and trim offset. Null is misuse.
    void setFrame(SpriteFrame* frame);
    // Only the texture coordinates: the picture's place and the content size stay.
    void setRegionCoords(Rect rect);
    SpriteQuad quad() const;

    bool isFlipX() const { return m_flipX; }
    void setFlipX(bool flip) { m_flipX = flip; }
    bool isFlipY() const { return m_flipY; }
    void setFlipY(bool flip) { m_flipY = flip; }
    BlendFunc blend() const { return m_blend; }
    void setBlend(BlendFunc blend) { m_blend = blend; }
    GLProgram* program() const { return m_program.get(); }
    // Retained; "builtin.sprite" by default. Null is misuse.
    void setProgram(GLProgram* program);

    void draw(Renderer& renderer) override;

    bool init() override;

protected:
    Sprite() = default;

    // Everything is set for the draw call; a subclass sets what its program needs more.
    virtual void onBeforeDraw() {}

private:
    void placePicture(Point trimOffset);

    Rc<Texture> m_texture;
    Rect m_region;
    bool m_rotated = false;
    Rect m_picture;  // in the node's coordinates
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend;
    Rc<GLProgram> m_program;
};

}  // namespace engine
