/*
 * Builds 2D transforms as 4x4 matrices, combines them, applies them to points and inverts them.
 * Each factory starts from the identity that a default Mat4 holds and overwrites only the elements
 * it needs, so z and w pass through unchanged. Products chain such matrices, and inverted gives
 * the way back, for instance from an outer space into a local one.
 */
#include "Mat4.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace

Mat4 Mat4::translation(float x, float y) {
    Mat4 result;
    // The offset sits in the last column, which is multiplied by the point's w of 1.
    result.at(0, 3) = x;
    result.at(1, 3) = y;
    return result;
}

Mat4 Mat4::scaling(float x, float y) {
    Mat4 result;
    result.at(0, 0) = x;
    result.at(1, 1) = y;
    return result;
}

Mat4 Mat4::rotationClockwise(float degrees) {
    const float c = std::cos(radians(degrees));
    const float s = std::sin(radians(degrees));
    Mat4 result;
    // The sine is positive in the top row and negative below it, the reverse of the usual
    // counterclockwise matrix. At 90 degrees (0, 1) becomes (1, 0).
    result.at(0, 0) = c;
    result.at(0, 1) = s;
    result.at(1, 0) = -s;
    result.at(1, 1) = c;
    return result;
}

Mat4 Mat4::skewing(float xDegrees, float yDegrees) {
    Mat4 result;
    // A skew of 45 degrees in x has a tangent of 1 and moves (0, 10) to about (10, 10). The
    // tangent grows without bound towards 90 degrees.
    result.at(0, 1) = std::tan(radians(xDegrees));
    result.at(1, 0) = std::tan(radians(yDegrees));
    return result;
}

Point Mat4::transformPoint(Point p) const {
    // The third column is left out because a point's z is 0.
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 3);
    // Matrices made by the factories here keep w at 1 and need no division. A w of 0 has no finite
    // point, so x and y are returned undivided rather than divided by zero.
    if (w == 0 || w == 1) {
        return {x, y};
    }
    return {x / w, y / w};
}

// Cofactor expansion (the classic 4x4 inverse), in double for accuracy.
Mat4 Mat4::inverted() const {
    // Indices follow the column-major storage: a[0] to a[3] are the first column and a[4] to a[7]
    // the second.
    std::array<double, 16> a{};
    for (int i = 0; i < 16; ++i) {
        a[i] = m[i];
    }
    std::array<double, 16> inv{};
    // Each element of inv is a signed 3x3 determinant, already placed in transposed position, so
    // that dividing all of them by the determinant gives the inverse. A wrong sign or index in one
    // term spoils only some matrices, so check changes with a full matrix, not just a translation
    // or scaling.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of inv times the first column of a gives the determinant, reusing cofactors
    // already computed. For scaling(2, 4) it is 2 * 4 = 8; inv[0] is 4 and inv[5] is 2, giving
    // scales of 0.5 and 0.25.
    const double determinant = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (determinant == 0) {
        return {};
    }
    Mat4 result;
    for (int i = 0; i < 16; ++i) {
        result.m[i] = static_cast<float>(inv[i] / determinant);
    }
    return result;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                // Row of a times column of b. translation(10, 0) * scaling(2, 2) takes (1, 1) to
                // (2, 2) and then to (12, 2); the other order would give (22, 2).
                sum += a.at(row, k) * b.at(k, column);
            }
            result.at(row, column) = sum;
        }
    }
    return result;
}

bool operator==(const Mat4& a, const Mat4& b) {
    // Exact comparison of all sixteen elements, so a matrix times its inverse may differ from the
    // identity through rounding.
    return a.m == b.m;
}

}  // namespace engine
