#pragma once
// Where the renderer sends a frame's draws. The headless RecordingBackend only records them;
// a window backend records and also draws.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/textures/ImageHeader.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void beginFrame() = 0;
    virtual void submit(const DrawRecord& record) = 0;
    virtual void endFrame() = 0;
    // The scissor for the draws that follow, a world rectangle; none: unclipped. Called
    // before the nodes under it draw, as those may draw through engine::gl themselves.
    virtual void setScissor(const std::optional<Rect>& /*worldRect*/) {}
    // Stencil clips, `depth` the number of clips open: one begins (its stencil's draws
    // follow), its stencil is drawn (its content follows, shown where the stencil drew or,
    // inverted, where it did not), one ends. A threshold below 1 counts the stencil only
    // where its alpha exceeds it.
    virtual void beginClip(std::size_t /*depth*/, float /*alphaThreshold*/) {}
    virtual void stencilDrawn(std::size_t /*depth*/, bool /*inverted*/) {}
    virtual void endClip(std::size_t /*depth*/) {}
    // Render targets by their texture's GL name: the draws until the matching endTarget go
    // into the texture, cleared to the colour first; targets nest.
    virtual void beginTarget(unsigned /*texture*/, ImageSize /*pixels*/, Color4B /*clear*/) {}
    virtual void endTarget() {}
    // A target's pixels, straight RGBA rows from the top; nothing where the backend does not
    // rasterise.
    virtual std::optional<std::vector<std::uint8_t>> readTarget(unsigned /*texture*/,
                                                                ImageSize /*pixels*/) {
        return std::nullopt;
    }
    // The records of the frame last begun.
    virtual const DrawList& drawList() const = 0;
};

}  // namespace engine
