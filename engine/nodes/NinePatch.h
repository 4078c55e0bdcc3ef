#pragma once
// A picture stretched by nine pieces: the insets (in the picture's units) mark corners that
// keep their size, edges stretched along one axis and a centre stretched along both. Its
// preferred size is its content size, the original size the picture's untrimmed size (the
// size it starts with). A preferred size smaller than two insets shrinks those corners
// alike. A frame keeps its rotation and trim: the pieces show what the untrimmed picture
// would, cut to where the trimmed one lies (its margins stay empty). Drawn as one
// "ninePatch" record per piece that has an area and shows some of the picture, bottom row
// first, left to right. Anchored at its centre.
//
//   NinePatch* panel = NinePatch::create("ui/panel.png");
//   panel->setInsets({10, 10, 10, 10});
//   panel->setPreferredSize({200, 80});

#include <string>

#include "engine/Rc.h"
#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"
#include "engine/textures/Texture.h"

namespace engine {

class SpriteFrame;

struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class NinePatch : public Node, public Colored {
public:
    // No picture (size 0, drawing nothing) until one is shown.
    static NinePatch* create();
    // Null when the image cannot be loaded (logged by the texture cache).
    static NinePatch* create(const std::string& file);
    // Null when no frame list had the frame (logged by the frame cache).
    static NinePatch* createWithFrame(const std::string& frameName);

    std::string className() const override { return "NinePatch"; }

    // The frame of that name, else the whole image of that file, with the insets dropped and
    // the content size the picture's original size; false (logged by the caches) when there is
    // neither, the patch keeping its picture.
    bool showPicture(const std::string& frameOrImage);
    // The whole texture, the insets dropped and the content size its size in pixels.
    void showTexture(Texture* texture);
    Texture* texture() const { return m_texture.get(); }
    Size originalSize() const { return m_originalSize; }
    Insets insets() const { return m_insets; }
    // False (logged) when an inset is negative or two of them exceed the original size; the
    // insets stay as they were.
    bool setInsets(Insets insets);
    Size preferredSize() const { return contentSize(); }
    void setPreferredSize(Size size) { setContentSize(size); }

    void draw(Renderer& renderer) override;

protected:
    NinePatch() = default;

private:
    // The whole texture over the original size.
    void showWhole(Texture* texture, Size originalSize);
    void showFrame(const SpriteFrame& frame);
    void setPicture(Texture* texture, Size originalSize, Rect region, bool rotated, Rect placed);
    // The texture coordinates of a piece given in the original size's units.
    std::vector<Point> pieceTexCoords(const Rect& source) const;

    Rc<Texture> m_texture;
    Size m_originalSize;
    Rect m_region;           // of the texture, in its pixels
    bool m_rotated = false;  // the picture lies turned in the region
    Rect m_placed;  // where the picture lies in the original size (less of it when trimmed)
    Insets m_insets;
};

}  // namespace engine
