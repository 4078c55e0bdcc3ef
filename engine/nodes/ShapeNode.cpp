/*
 * Keeps a list of coloured shapes and turns each into its own record at every draw. The add
 * methods append to the list and draw() only reads it, so shapes stay from one draw to the next.
 */
#include "ShapeNode.h"

#include "engine/EngineLog.h"
#include "engine/render/Renderer.h"

namespace engine {

ShapeNode* ShapeNode::create() {
    return initialised(new ShapeNode());
}

void ShapeNode::addDot(Point centre, float radius, Color4B color) {
    // Centre (10, 10) with radius 5 is stored as (10, 10) and (15, 10).
    m_shapes.push_back({"dot", {centre, centre + Point{radius, 0}}, color});
}

void ShapeNode::addSegment(Point from, Point to, Color4B color) {
    m_shapes.push_back({"segment", {from, to}, color});
}

void ShapeNode::addPolygon(const std::vector<Point>& corners, Color4B color) {
    if (corners.size() < 3) {
        log(1, "ShapeNode: a polygon of " + std::to_string(corners.size()) + " corners is ignored");
        return;
    }
    m_shapes.push_back({"polygon", corners, color});
}

void ShapeNode::draw(Renderer& renderer) {
    for (const Shape& shape : m_shapes) {
        DrawRecord record = renderer.shapeRecord(*this, shape.kind, shape.points);
        record.color = shape.color;
        renderer.draw(std::move(record));
    }
}

}  // namespace engine
