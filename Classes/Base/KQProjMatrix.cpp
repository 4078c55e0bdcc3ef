/*
 * Builds column-major 4 by 4 matrices that tilt a plane about a centre point with perspective. The
 * product works from right to left: move the centre to the origin, apply the perspective, scale by
 * the cosine, move back.
 */
#include "KQProjMatrix.h"

#include <array>
#include <cmath>

namespace {

using Matrix = std::array<float, 16>;

Matrix Identity() {
    Matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    return m;
}

Matrix Translation(float x, float y) {
    Matrix m = Identity();
    m[12] = x;
    m[13] = y;
    return m;
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Element (row, column) lies at column * 4 + row, so b is applied to a point
                // before a.
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            m[column * 4 + row] = sum;
        }
    }
    return m;
}

// axis 0 tilts with x (GenProjXMatrix), axis 1 with y (GenProjYMatrix).
void GenProjMatrix(float out[16], KQProjPoint centre, float distance, float angle, int axis) {
    Matrix scale = Identity();
    // Index 0 or 5, the diagonal entry of x or y.
    scale[axis * 5] = std::cos(angle);
    Matrix perspective = Identity();
    // Index 3 or 7, which feeds x or y into w. Twenty units from the centre, with sine 0.5 and
    // distance 100, w is 1.1. The distance must not be 0.
    perspective[axis * 4 + 3] = std::sin(angle) / distance;
    const Matrix result =
        Multiply(Multiply(Multiply(Translation(centre.x, centre.y), scale), perspective),
                 Translation(-centre.x, -centre.y));
    for (int i = 0; i < 16; ++i) {
        out[i] = result[i];
    }
}

}  // namespace

void GenProjYMatrix(float out[16], KQProjPoint centre, float distance, float angle) {
    GenProjMatrix(out, centre, distance, angle, 1);
}

void GenProjXMatrix(float out[16], KQProjPoint centre, float distance, float angle) {
    GenProjMatrix(out, centre, distance, angle, 0);
}
