#pragma once
// Draws one frame's visit into a backend. It keeps the model-view stack (world transform of
// the node being drawn), the scissor stack (world rectangles, each inside the one below),
// the stencil-clip stack and the render-target stack; each record gets their tops.
// Popping more than was pushed is misuse (fatal).

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/DrawRecord.h"

namespace engine {

class Node;
class RenderBackend;

class Renderer {
public:
    explicit Renderer(RenderBackend& backend);

    void push();
    void multiply(const Mat4& matrix);
    void pop();
    const Mat4& modelView() const { return m_modelView.back(); }

    void pushScissor(const Rect& worldRect);
    void popScissor();
    // A threshold below 1 counts the stencil only where its alpha exceeds it.
    void pushClip(int clipId, float alphaThreshold = 1);
    // Between pushClip and the clip's content: what came since was its stencil.
    void clipStencilDrawn(bool inverted);
    void popClip();
    void pushTarget(int targetId);
    void popTarget();

    // A record of the node's quad (0, 0, w, h) through the current model-view, vertices in the
    // order (0, h), (0, 0), (w, h), (w, 0), with the node's id and class.
    DrawRecord quadRecord(const Node& node, std::string kind) const;
    // The same for a rectangle in the node's coordinates.
    DrawRecord quadRecord(const Node& node, std::string kind, const Rect& local) const;
    // A record of vertices given in the node's coordinates, in their order.
    DrawRecord shapeRecord(const Node& node, std::string kind,
                           const std::vector<Point>& local) const;
    // Stamps the stacks' tops on the record and hands it to the backend.
    void draw(DrawRecord record);

private:
    RenderBackend& m_backend;
    std::vector<Mat4> m_modelView;
    std::vector<Rect> m_scissors;
    std::vector<int> m_clips;
    std::vector<int> m_targets;
};

}  // namespace engine
