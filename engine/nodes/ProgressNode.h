#pragma once
// Shows part of a sprite by a percentage (0..100, clamped). Its content size is the
// sprite's; the sprite is held, not a child.
//   Radial: a fan from the midpoint, sweeping clockwise from 12 o'clock (anticlockwise when
//     reversed); one "progressRadial" record: the midpoint, the 12 o'clock point on the
//     edge, the corners passed, the sweep's end on the edge.
//   Bar: a rectangle growing from the midpoint along the axes whose change rate is 1 (rate
//     0 keeps an axis whole; reversed, it grows from the mirrored midpoint); one
//     "progressBar" record of its quad.
// 0 % draws nothing. Anchored at its centre.
//
//   ProgressNode* timer = ProgressNode::create(Sprite::create("ui/ring.png"));
//   timer->setPercentage(25);   // the top-right quarter

#include <string>
#include <vector>

#include "engine/Rc.h"
#include "engine/nodes/Colored.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

namespace engine {

class ProgressNode : public Node, public Colored {
public:
    enum class Type { Radial, Bar };

    // Null for no sprite.
    static ProgressNode* create(Sprite* sprite);

    std::string className() const override { return "ProgressNode"; }

    Sprite* sprite() const { return m_sprite.get(); }
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    bool isReverse() const { return m_reverse; }
    void setReverse(bool reverse) { m_reverse = reverse; }
    float percentage() const { return m_percentage; }
    void setPercentage(float percentage);
    // In 0..1 of the content size.
    Point midpoint() const { return m_midpoint; }
    void setMidpoint(Point midpoint) { m_midpoint = midpoint; }
    Point barChangeRate() const { return m_barChangeRate; }
    void setBarChangeRate(Point rate) { m_barChangeRate = rate; }

    // The shape drawn, in the node's coordinates: the fan or the bar's quad; empty at 0 %.
    std::vector<Point> shape() const;

    void draw(Renderer& renderer) override;

protected:
    ProgressNode() = default;

private:
    std::vector<Point> radialShape() const;
    std::vector<Point> barShape() const;
    // Where each point of the shape lies on the sprite's picture.
    std::vector<Point> texCoordsOf(const std::vector<Point>& shape) const;

    Rc<Sprite> m_sprite;
    Type m_type = Type::Radial;
    bool m_reverse = false;
    float m_percentage = 0;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1, 1};
};

}  // namespace engine
