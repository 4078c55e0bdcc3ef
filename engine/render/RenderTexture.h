#pragma once
// An off-screen image that nodes are drawn into, shown by its sprite and saved as PNG.
//
//   Rc<RenderTexture> shot(RenderTexture::create(640, 960));      // null (logged) when too small
//   Renderer& renderer = shot->begin({0, 0, 0, 255});
//   scene->visit(renderer);
//   shot->end();
//   shot->saveToFile(path);                                       // false (logged) on failure
//
// Between begin and end the draws go to the director's backend with this texture's GL name
// as their target (headless: they join the draw list of the frame last drawn), and a backend
// that rasterises draws them into the texture. The sprite, the node's only child, is centred
// on the node's position. The saved image is the backend's read-back of the texture; where
// nothing is rasterised (headless), the clear colour of the last begin (transparent black
// before one).
// A begin while one is open, and an end without one, are misuse (fatal).

#include <optional>
#include <string>

#include "engine/Rc.h"
#include "engine/math/Color.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/textures/Texture.h"

namespace engine {

class RenderTexture : public Node {
public:
    // Null (logged) unless both sides are 1..kMaxImageSide pixels.
    static RenderTexture* create(int width, int height);

    std::string className() const override { return "RenderTexture"; }

    Texture* texture() const { return m_texture.get(); }
    Sprite* sprite() const { return m_sprite; }

    Renderer& begin(Color4B clearColour);
    void end();

    // The texture's pixels as a PNG file; false with one log line when it cannot be written.
    bool saveToFile(const std::string& path) const;

protected:
    RenderTexture() = default;

private:
    ImageSize pixels() const;

    Rc<Texture> m_texture;
    Sprite* m_sprite = nullptr;  // held as the child
    std::optional<Renderer> m_renderer;
    RenderBackend* m_backend = nullptr;  // of the open begin
    Color4B m_clearColour{0, 0, 0, 0};
};

}  // namespace engine
