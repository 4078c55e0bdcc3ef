/*
 * Works out which part of a sprite's picture a percentage shows and submits it as one draw record.
 * draw() gets the points from shape(), which picks the fan or the bar, and texCoordsOf() then maps
 * those same points onto the sprite's texture quad, so the two lists match index by index. Angles
 * are degrees from 12 o'clock, and a sense of 1 or -1 mirrors x to choose the direction of the
 * sweep.
 */
#include "ProgressNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/gl/ProgramCache.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kFullTurn = 360;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

// The degrees from 12 o'clock to the direction, in the sweep's sense, in 0..360.
float sweepAngle(Point direction, float sense) {
    // With x as the first argument, zero points up instead of right. Direction (1, 0) gives 90
    // with sense 1; with sense -1 it gives -90, which becomes 270 below.
    const float degrees =
        std::atan2(sense * direction.x, direction.y) * 180 / std::numbers::pi_v<float>;
    return degrees < 0 ? degrees + kFullTurn : degrees;
}

// Where the ray from the centre at the sweep angle leaves the box (0, 0, w, h).
Point edgePoint(Point centre, Size box, float degrees, float sense) {
    const Point direction{sense * std::sin(radians(degrees)), std::cos(radians(degrees))};
    float distance = std::numeric_limits<float>::max();
    // In floats the sine of 180 degrees is not exactly zero. Without this margin, a centre lying
    // on a side edge could yield distance 0 and collapse the point onto the centre.
    constexpr float kAlong = 1e-6f;
    // Each axis offers the distance to the one edge the ray heads for, and the smaller wins. At 45
    // degrees from the middle of a 100 by 50 box these are 70.7 and 35.4, so the ray leaves
    // through the top at (75, 50).
    if (direction.x > kAlong) {
        distance = std::min(distance, (box.width - centre.x) / direction.x);
    } else if (direction.x < -kAlong) {
        distance = std::min(distance, -centre.x / direction.x);
    }
    if (direction.y > kAlong) {
        distance = std::min(distance, (box.height - centre.y) / direction.y);
    } else if (direction.y < -kAlong) {
        distance = std::min(distance, -centre.y / direction.y);
    }
    return centre + direction * distance;
}

}  // namespace

ProgressNode* ProgressNode::create(Sprite* sprite) {
    if (!sprite) {
        return nullptr;
    }
    ProgressNode* node = initialised(new ProgressNode);
    if (node) {
        node->setAnchor({0.5f, 0.5f});
        node->m_sprite = Rc<Sprite>(sprite);
        node->setContentSize(sprite->contentSize());
    }
    return node;
}

void ProgressNode::setPercentage(float percentage) {
    // NaN is caught first because clamp() would pass it through, and the zero test in shape()
    // would not stop it either.
    m_percentage = std::isnan(percentage) ? 0 : std::clamp(percentage, 0.0f, 100.0f);
}

std::vector<Point> ProgressNode::shape() const {
    if (m_percentage <= 0) {
        return {};
    }
    return m_type == Type::Radial ? radialShape() : barShape();
}

std::vector<Point> ProgressNode::radialShape() const {
    const Size box = contentSize();
    const Point centre{m_midpoint.x * box.width, m_midpoint.y * box.height};
    const float sense = m_reverse ? -1.0f : 1.0f;
    const float sweep = m_percentage / 100 * kFullTurn;

    std::vector<std::pair<float, Point>> corners;
    for (Point corner :
         {Point{box.width, box.height}, Point{box.width, 0}, Point{0, 0}, Point{0, box.height}}) {
        const float angle = sweepAngle(corner - centre, sense);
        // Strict on both sides: a corner at either end of the sweep would repeat an edge point,
        // and a corner under the midpoint has angle 0. In a 100 by 100 box at 25 %, only the
        // corner at 45 degrees stays, giving (50, 50), (50, 100), (100, 100), (100, 50).
        if (angle > 0 && angle < sweep) {
            corners.emplace_back(angle, corner);
        }
    }
    // The midpoint and the sense change which corner is passed first, and the fan needs them in
    // sweep order.
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Point> fan{centre, edgePoint(centre, box, 0, sense)};
    for (const auto& corner : corners) {
        fan.push_back(corner.second);
    }
    fan.push_back(edgePoint(centre, box, sweep, sense));
    return fan;
}

std::vector<Point> ProgressNode::barShape() const {
    const Size box = contentSize();
    const float done = m_percentage / 100;
    // Gives one axis's start and end. At 25 %, rate 1, mid 0.5 and length 200, a quarter is shown
    // from 0.375, so 75 to 125; with mid 0 it is 0 to 50.
    const auto span = [&](float rate, float mid, float length) {
        const float shown = std::clamp(1 - rate * (1 - done), 0.0f, 1.0f);
        const float from = (m_reverse ? 1 - mid : mid) * (1 - shown);
        return std::pair{from * length, (from + shown) * length};
    };
    const auto [left, right] = span(m_barChangeRate.x, m_midpoint.x, box.width);
    const auto [bottom, top] = span(m_barChangeRate.y, m_midpoint.y, box.height);
    return {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
}

std::vector<Point> ProgressNode::texCoordsOf(const std::vector<Point>& shape) const {
    // Across the sprite's picture as the box spans it: corners (0, h), (0, 0), (w, h), (w, 0).
    const std::array<Point, 4> corners = m_sprite->quad().texCoords;
    const Size box = contentSize();
    const auto lerp = [](Point a, Point b, float t) { return a + (b - a) * t; };
    std::vector<Point> coords;
    for (Point p : shape) {
        const float across = box.width > 0 ? p.x / box.width : 0;
        const float up = box.height > 0 ? p.y / box.height : 0;
        // Blends along the bottom edge, then the top edge, then between them. Since the corners
        // come from quad(), the sprite's flips and rotated regions carry over.
        coords.push_back(
            lerp(lerp(corners[1], corners[3], across), lerp(corners[0], corners[2], across), up));
    }
    return coords;
}

void ProgressNode::draw(Renderer& renderer) {
    const std::vector<Point> drawn = shape();
    if (drawn.empty()) {
        return;
    }
    DrawRecord record = renderer.shapeRecord(
        *this, m_type == Type::Radial ? "progressRadial" : "progressBar", drawn);
    record.texture = m_sprite->texture() ? m_sprite->texture()->name() : 0;
    record.texCoords = texCoordsOf(drawn);
    record.program = ProgramCache::kSprite;
    record.blend = m_sprite->blend();
    // The tint is this node's own, while texture and blend come from the held sprite.
    record.color = displayedColor4();
    renderer.draw(std::move(record));
}

}  // namespace engine
