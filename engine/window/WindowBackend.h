#pragma once
// The window's backend: records each frame's draws exactly as the headless one does and
// draws them on the GLES 2 context through engine::gl. Sprites and particles have drawn
// themselves through engine::gl by the time their record comes; the others (colour quads,
// nine-patches, bars, batches, shapes) are drawn here from their records, the textured ones
// over their whole texture, and labels as their text's glyphs stretched over their box.
// A stencil clip counts its depth in the stencil buffer: its stencil's draws raise it by
// one where the clips around let them, its content shows where it reached the clip's depth
// (inverted: where it did not). Alpha thresholds are not applied (a stencil counts where
// it draws), and a nested clip's count stays until the outermost ends. Render targets are
// not drawn yet. Each frame
// clears the window and draws the design area into the surface's viewport; scissors are applied as
// the renderer pushes them.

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
    void beginClip(std::size_t depth) override;
    void stencilDrawn(std::size_t depth, bool inverted) override;
    void endClip(std::size_t depth) override;
    const DrawList& drawList() const override { return m_list; }

private:
    // The record's vertices as one primitive, coloured, textured over the whole texture
    // when it has one.
    void drawRecord(const DrawRecord& record, unsigned mode);

    GLESDriver& m_driver;
    Size m_windowPixels;
    Rect m_viewport;
    float m_scale = 1;
    DrawList m_list;
    LabelGlyphs m_glyphs;
    std::vector<bool> m_clipsInverted;  // of the open clips whose content draws
};

}  // namespace engine
