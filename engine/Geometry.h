#pragma once
// Plain geometry values of the engine, in design units unless a caller says pixels.

namespace engine {

struct Point {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Point&) const = default;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
