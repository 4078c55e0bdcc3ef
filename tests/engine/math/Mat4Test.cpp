/*
 * Checks engine::Mat4 by sending 2D points through its matrices and comparing them with worked
 * results, within 1e-4 because the trigonometry and the inverse round.
 */
#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

namespace {

void expectPoint(engine::Point actual, engine::Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
}

TEST(Mat4Test, IsColumnMajorAndAProductAppliesTheRightFactorFirst) {
    const engine::Mat4 move = engine::Mat4::translation(10, 20);
    EXPECT_EQ(move.m[12], 10);
    EXPECT_EQ(move.m[13], 20);
    // The scaling acts first here: (1, 1) becomes (2, 3), and the move then gives (12, 23). In the
    // swapped product the move gives (11, 21) and the scaling (22, 63).
    const engine::Mat4 scaleThenMove = move * engine::Mat4::scaling(2, 3);
    expectPoint(scaleThenMove.transformPoint({1, 1}), {12, 23});
    const engine::Mat4 moveThenScale = engine::Mat4::scaling(2, 3) * move;
    expectPoint(moveThenScale.transformPoint({1, 1}), {22, 63});
}

TEST(Mat4Test, RotationIsClockwiseAndSkewShearsByTheTangent) {
    expectPoint(engine::Mat4::rotationClockwise(90).transformPoint({1, 0}), {0, -1});
    expectPoint(engine::Mat4::rotationClockwise(90).transformPoint({0, 1}), {1, 0});
    expectPoint(engine::Mat4::skewing(45, 0).transformPoint({0, 2}), {2, 2});
    expectPoint(engine::Mat4::skewing(0, 45).transformPoint({3, 0}), {3, 3});
}

TEST(Mat4Test, TheInverseUndoesEvenAProjectionAndASingularMatrixGivesTheIdentity) {
    engine::Mat4 projection = engine::Mat4::translation(5, -3) *
                              engine::Mat4::rotationClockwise(30) * engine::Mat4::scaling(2, 0.5f);
    projection.at(3, 1) = 0.002f;  // w gains y: a tilt
    const engine::Point p{7, 11};
    // With y = 11, w becomes 1 + 0.002 * 11 = 1.022, so the round trip returns p only if
    // transformPoint divides by w.
    expectPoint(projection.inverted().transformPoint(projection.transformPoint(p)), p);
    // A scale of 0 in x flattens the plane onto a line, so no true inverse exists.
    EXPECT_EQ(engine::Mat4::scaling(0, 1).inverted(), engine::Mat4::identity());
}

}  // namespace
