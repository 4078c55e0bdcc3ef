#pragma once
// The window's backend: records each frame's draws exactly as the headless one does and
// draws them on the GLES 2 context through engine::gl. Sprites and particles have drawn
// themselves through engine::gl by the time their record comes; the others (colour quads,
// nine-patches, bars, batches, shapes) are drawn here from their records, the textured ones
// over the texture region their records give, and labels as their text's glyphs stretched
// over their box.
// A stencil clip counts its depth in the stencil buffer: its stencil's draws raise it by
// one where the clips around let them (only where their alpha exceeds the clip's threshold,
// when it has one below 1), its content shows where it reached the clip's depth. An
// inverted clip then swaps: what its stencil drew is put out of every count, the rest
// raised. A clip's end brings what it raised, and what its own inversion put out of count,
// back to the depth around it; the marks of the inverted clips around it stay.
// Each frame clears the window and draws the design area into the surface's viewport; a
// render target draws its texture's pixels, one unit a pixel; scissors are applied as the
// renderer pushes them.

#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/RenderBackend.h"
#include "engine/window/LabelGlyphs.h"

namespace engine {

class GLESDriver;

class WindowBackend : public RenderBackend {
public:
    // Pixels of the window, for frames before the director has a surface.
    WindowBackend(GLESDriver& driver, Size windowPixels);

    void beginFrame() override;
    void submit(const DrawRecord& record) override;
    void endFrame() override;
    void setScissor(const std::optional<Rect>& worldRect) override;
    void beginClip(std::size_t depth, float alphaThreshold) override;
    void stencilDrawn(std::size_t depth, bool inverted) override;
    void endClip(std::size_t depth) override;
    void beginTarget(unsigned texture, ImageSize pixels, Color4B clear) override;
    void endTarget() override;
    std::optional<std::vector<std::uint8_t>> readTarget(unsigned texture,
                                                        ImageSize pixels) override;
    const DrawList& drawList() const override { return m_list; }

private:
    struct Target {
        unsigned texture;
        ImageSize pixels;
    };

    // The viewport and projection of the top target, else of the window's design area.
    void applyArea();
    // One quad over the whole area with the stencil test and operation given, colours kept.
    void stencilPass(unsigned func, int reference, unsigned mask, unsigned op);
    // The record's vertices as one primitive, coloured, textured when it has a texture.
    void drawRecord(const DrawRecord& record, unsigned mode);

    GLESDriver& m_driver;
    Size m_windowPixels;
    Rect m_viewport;  // of the window's design area
    float m_scale = 1;
    Size m_design;
    std::vector<Target> m_targets;
    std::optional<Rect> m_scissor;
    DrawList m_list;
    LabelGlyphs m_glyphs;
};

}  // namespace engine
