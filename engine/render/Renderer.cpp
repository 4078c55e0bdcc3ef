/*
 * Keeps four stacks and turns nodes into records for the backend. Scissors and clips are reported
 * to the backend the moment they change, while transforms and targets reach it just through the
 * records. Vertices are fixed in world space when a record is built, but scissor, clip and target
 * are read in draw, so those must still be pushed at that point.
 */
#include "Renderer.h"

#include "engine/EngineFail.h"
#include "engine/nodes/Node.h"
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {

// The floor is the number of entries that must remain. The model-view stack uses 1, which keeps
// the identity at the bottom so that back() stays valid; the others may become empty.
template <class T>
void popChecked(std::vector<T>& stack, std::size_t floor, const char* what) {
    if (stack.size() <= floor) {
        fail(std::string("Renderer: ") + what + " popped more often than pushed");
    }
    stack.pop_back();
}

}  // namespace

Renderer::Renderer(RenderBackend& backend) : m_backend(backend), m_modelView{Mat4::identity()} {}

void Renderer::push() {
    m_modelView.push_back(m_modelView.back());
}

// The new matrix is the right-hand operand, relative to what is already on top. Without a push
// before it, the change stays for whatever is drawn next at this level.
void Renderer::multiply(const Mat4& matrix) {
    m_modelView.back() = m_modelView.back() * matrix;
}

void Renderer::pop() {
    popChecked(m_modelView, 1, "model-view");
}

void Renderer::pushScissor(const Rect& worldRect) {
    // Stores the intersection, so popping restores the outer area without recomputing: (0, 0, 100,
    // 100) and then (50, 50, 100, 100) leaves (50, 50, 50, 50).
    m_scissors.push_back(m_scissors.empty() ? worldRect
                                            : m_scissors.back().intersection(worldRect));
    m_backend.setScissor(m_scissors.back());
}

void Renderer::popScissor() {
    popChecked(m_scissors, 0, "scissor");
    m_backend.setScissor(m_scissors.empty() ? std::nullopt : std::optional(m_scissors.back()));
}

void Renderer::pushClip(int clipId, float alphaThreshold) {
    m_clips.push_back(clipId);
    // The depth is counted after the push, so the outermost clip begins at 1; popClip counts after
    // its pop and ends that same clip with 0.
    m_backend.beginClip(m_clips.size(), alphaThreshold);
}

void Renderer::clipStencilDrawn(bool inverted) {
    m_backend.stencilDrawn(m_clips.size(), inverted);
}

void Renderer::popClip() {
    popChecked(m_clips, 0, "clip");
    m_backend.endClip(m_clips.size());
}

void Renderer::pushTarget(int targetId) {
    m_targets.push_back(targetId);
}

void Renderer::popTarget() {
    popChecked(m_targets, 0, "target");
}

DrawRecord Renderer::quadRecord(const Node& node, std::string kind) const {
    return quadRecord(node, std::move(kind), Rect{{0, 0}, node.contentSize()});
}

DrawRecord Renderer::quadRecord(const Node& node, std::string kind, const Rect& local) const {
    return shapeRecord(node, std::move(kind),
                       {{local.minX(), local.maxY()},
                        {local.minX(), local.minY()},
                        {local.maxX(), local.maxY()},
                        {local.maxX(), local.minY()}});
}

DrawRecord Renderer::shapeRecord(const Node& node, std::string kind,
                                 const std::vector<Point>& local) const {
    const Mat4& world = modelView();
    DrawRecord record;
    record.nodeId = node.objectId();
    record.nodeClass = node.className();
    record.kind = std::move(kind);
    for (Point p : local) {
        record.vertices.push_back(world.transformPoint(p));
    }
    return record;
}

void Renderer::draw(DrawRecord record) {
    if (!m_scissors.empty()) {
        record.scissor = m_scissors.back();
    }
    // 0 stands for no clip here and for no target below, so a pushed id of 0 would look the same
    // as none.
    record.clip = m_clips.empty() ? 0 : m_clips.back();
    record.target = m_targets.empty() ? 0 : m_targets.back();
    m_backend.submit(record);
}

}  // namespace engine
