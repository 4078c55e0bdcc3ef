#pragma once
// Plain shapes in the node's coordinates, drawn in the order added: dots (a "dot" record of
// the centre and the radius as its one offset vertex), segments ("segment", both ends) and
// filled polygons ("polygon", the corners). clear() drops them all.
//
//   ShapeNode* guide = ShapeNode::create();
//   guide->addSegment({0, 0}, {100, 0}, {255, 0, 0, 255});

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/nodes/Node.h"

namespace engine {

class ShapeNode : public Node {
public:
    static ShapeNode* create();

    std::string className() const override { return "ShapeNode"; }

    void addDot(Point centre, float radius, Color4B color);
    void addSegment(Point from, Point to, Color4B color);
    // Fewer than three corners is no polygon: ignored, logged.
    void addPolygon(const std::vector<Point>& corners, Color4B color);
    void clear() { m_shapes.clear(); }
    std::size_t shapeCount() const { return m_shapes.size(); }

    void draw(Renderer& renderer) override;

protected:
    ShapeNode() = default;

private:
    struct Shape {
        const char* kind;
        std::vector<Point> points;
        Color4B color;
    };
    std::vector<Shape> m_shapes;
};

}  // namespace engine
