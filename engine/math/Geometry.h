/*
 * Small value types for layout and hit testing, with the arithmetic and comparisons the rest of
 * the engine builds on. Equality compares floats exactly, without a tolerance.
 */
#pragma once
// Points, sizes and rectangles in design units (y up), as floats.

#include <algorithm>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator-(Point a) { return {-a.x, -a.y}; }
inline Point operator*(Point a, float f) { return {a.x * f, a.y * f}; }
inline bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }

struct Size {
    float width = 0;
    float height = 0;
};

inline bool operator==(Size a, Size b) { return a.width == b.width && a.height == b.height; }

struct Rect {
    Point origin;
    Size size;

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both, and a zero-sized rectangle contains its own origin.
    bool contains(Point p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    Rect intersection(const Rect& other) const {
        // The larger minimum and the smaller maximum on each axis bound the overlap: spans 0..10
        // and 5..15 give 5..10, a width of 5.
        const float left = std::max(minX(), other.minX());
        const float bottom = std::max(minY(), other.minY());
        const float right = std::min(maxX(), other.maxX());
        const float top = std::min(maxY(), other.maxY());
        // Rectangles that only share an edge count as not meeting: 0..10 and 10..20 give left =
        // right = 10. The empty result keeps the computed corner as its origin, so test its size,
        // not its origin.
        if (right <= left || top <= bottom) {
            return {{left, bottom}, {0, 0}};
        }
        return {{left, bottom}, {right - left, top - bottom}};
    }
};

inline bool operator==(const Rect& a, const Rect& b) { return a.origin == b.origin && a.size == b.size; }

}  // namespace engine
