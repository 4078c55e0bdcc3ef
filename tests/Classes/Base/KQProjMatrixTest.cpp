/*
 * Checks the two perspective tilt matrices by applying them to points of a flat board and dividing
 * by w, as the graphics pipeline would. The angle, centre and distance are chosen so that the
 * expected values can be worked out by hand. The Y matrix makes w depend on y, the X matrix makes
 * it depend on x, and the centre stays fixed in both.
 */
#include "Classes/Base/KQProjMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct Projected {
    float x;
    float y;
    float w;
};

// Applies the column-major matrix to (x, y, 0, 1).
Projected Apply(const float m[16], float x, float y) {
    // With z = 0 the third column drops out. The z row of the result is not computed, since no
    // test looks at depth.
    return {m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], m[3] * x + m[7] * y + m[15]};
}

// Looser than the 1e-6 used for single matrix entries, because these results add up products of
// coordinates around 100 in float.
constexpr float kTolerance = 1e-3f;

TEST(KQProjMatrixTest, YFlipTiltsAboutTheHorizontalAxisThroughTheCentre) {
    float m[16];
    const float angle = std::numbers::pi_v<float> / 6;  // sin 0.5, cos 0.866
    GenProjYMatrix(m, KQProjPoint{100, 50}, 240, angle);

    // m[7] is the weight of y in w: sin(angle) divided by the distance 240.
    EXPECT_NEAR(m[7], 0.5f / 240, 1e-6f);
    EXPECT_FLOAT_EQ(m[3], 0.0f);

    // 120 above the centre: w = 1 + 120 * 0.5 / 240.
    const Projected above = Apply(m, 100, 170);
    EXPECT_NEAR(above.w, 1.25f, kTolerance);
    EXPECT_NEAR(above.x / above.w, 100.0f, kTolerance);
    // The height 120 shrinks to about 103.9 by the cosine, then to about 83.1 by the division, so
    // y lands near 133.1.
    EXPECT_NEAR(above.y / above.w, 50.0f + 120.0f * std::cos(angle) / 1.25f, kTolerance);

    const Projected centre = Apply(m, 100, 50);
    EXPECT_NEAR(centre.w, 1.0f, kTolerance);
    EXPECT_NEAR(centre.x, 100.0f, kTolerance);
    EXPECT_NEAR(centre.y, 50.0f, kTolerance);

    // 40 to the right on the axis: only x moves, unscaled.
    const Projected right = Apply(m, 140, 50);
    EXPECT_NEAR(right.w, 1.0f, kTolerance);
    EXPECT_NEAR(right.x, 140.0f, kTolerance);
    EXPECT_NEAR(right.y, 50.0f, kTolerance);
}

TEST(KQProjMatrixTest, XFlipTiltsAboutTheVerticalAxisThroughTheCentre) {
    float m[16];
    const float angle = std::numbers::pi_v<float> / 6;
    GenProjXMatrix(m, KQProjPoint{100, 50}, 240, angle);

    EXPECT_NEAR(m[3], 0.5f / 240, 1e-6f);
    EXPECT_FLOAT_EQ(m[7], 0.0f);

    // 120 to the left of the centre: w = 1 - 120 * 0.5 / 240.
    const Projected left = Apply(m, -20, 90);
    EXPECT_NEAR(left.w, 0.75f, kTolerance);
    EXPECT_NEAR(left.x / left.w, 100.0f - 120.0f * std::cos(angle) / 0.75f, kTolerance);
    // Unlike x, the offset of 40 in y has no cosine; it only grows by the division, to about 53.3.
    EXPECT_NEAR(left.y / left.w, 50.0f + 40.0f / 0.75f, kTolerance);
}

TEST(KQProjMatrixTest, ZeroAngleIsTheIdentity) {
    float y[16];
    float x[16];
    GenProjYMatrix(y, KQProjPoint{30, -7}, 240, 0);
    GenProjXMatrix(x, KQProjPoint{30, -7}, 240, 0);
    for (int i = 0; i < 16; ++i) {
        // In a 4x4 array the diagonal sits at 0, 5, 10 and 15, the multiples of 5. The off-centre
        // point also shows that the shift to the centre and back cancels out.
        const float identity = i % 5 == 0 ? 1.0f : 0.0f;
        EXPECT_NEAR(y[i], identity, 1e-6f) << i;
        EXPECT_NEAR(x[i], identity, 1e-6f) << i;
    }
}

}  // namespace
