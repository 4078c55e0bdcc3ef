#pragma once
// A 4x4 float matrix, column-major (m[column * 4 + row]), acting on column vectors:
// a * b applies b first. Points are (x, y, 0, 1); transformPoint divides by w.

#include <array>

#include "engine/math/Geometry.h"

namespace engine {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(float x, float y);
    static Mat4 scaling(float x, float y);
    // Clockwise by `degrees` (y up): 90 turns (1, 0) into (0, -1).
    static Mat4 rotationClockwise(float degrees);
    // x gains tan(skewX) * y, y gains tan(skewY) * x; degrees.
    static Mat4 skewing(float xDegrees, float yDegrees);

    float at(int row, int column) const { return m[column * 4 + row]; }
    float& at(int row, int column) { return m[column * 4 + row]; }

    Point transformPoint(Point p) const;
    // The inverse; the identity when the matrix is singular (a node scaled to 0).
    Mat4 inverted() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
bool operator==(const Mat4& a, const Mat4& b);

}  // namespace engine
