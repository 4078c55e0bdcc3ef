// The path line on a hand-computed two-segment case: vertices, texture coordinates and the
// vertex counts per point, the band's side offsets, progress, and the culling of quads below
// and above the visible band; a line without its picture is not made.
#include "Classes/View/WorldMap/KQTextureLine.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Classes/View/WorldMap/KQLineProgressAction.h"
#include "GameSceneStage.h"
#include "engine/app/Director.h"
#include "engine/nodes/Scene.h"

namespace {

constexpr float kNear = 1e-4f;

class KQTextureLineTest : public view_testing::GameSceneStage {
protected:
    // (0, 0), (0, 20), (0, 40): two segments of two quads each, width 10, texture every 15.
    static KQTextureLine* straightLine() {
        return KQTextureLine::create({{0, 0}, {0, 20}, {0, 40}}, "dash.png", 10, 15, 10);
    }
};

TEST_F(KQTextureLineTest, TwoSegmentsGiveTheHermiteQuadsWithRunningTextureCoordinates) {
    KQTextureLine* line = straightLine();
    ASSERT_NE(line, nullptr);
    // Quad i spans y from[i] to to[i]; its texture runs from vA[i] to vB[i]: the tangents
    // (20, then 40 at the middle point, then 20) bend the curve's speed, so the halves of
    // each segment are 7.5 and 12.5 long.
    const float from[] = {0, 7.5f, 20, 32.5f};
    const float to[] = {7.5f, 20, 32.5f, 40};
    const float vA[] = {0, 0.5f, 1.0f / 3, 1.0f / 6};
    const float vB[] = {0.5f, 4.0f / 3, 7.0f / 6, 2.0f / 3};
    const auto& vertices = line->GetVertices();
    const auto& coords = line->GetTexCoords();
    ASSERT_EQ(vertices.size(), 24u);
    ASSERT_EQ(coords.size(), 24u);
    for (int quad = 0; quad < 4; ++quad) {
        SCOPED_TRACE(quad);
        // Corners 0, 1, 2, 1, 3, 2 of c0 = start + O, c1 = start - O, c2 = end + O, c3 = end - O,
        // with O = (5, 0) for a line going up.
        const std::array<float, 3> expected[] = {{5, from[quad], 0}, {-5, from[quad], 0},
                                                 {5, to[quad], 0},   {-5, from[quad], 0},
                                                 {-5, to[quad], 0},  {5, to[quad], 0}};
        const std::array<float, 2> expectedCoords[] = {{0, vA[quad]}, {1, vA[quad]}, {0, vB[quad]},
                                                       {1, vA[quad]}, {1, vB[quad]}, {0, vB[quad]}};
        for (int corner = 0; corner < 6; ++corner) {
            const auto& vertex = vertices[quad * 6 + corner];
            EXPECT_NEAR(vertex[0], expected[corner][0], kNear) << corner;
            EXPECT_NEAR(vertex[1], expected[corner][1], kNear) << corner;
            EXPECT_EQ(vertex[2], 0) << corner;
            EXPECT_NEAR(coords[quad * 6 + corner][0], expectedCoords[corner][0], kNear);
            EXPECT_NEAR(coords[quad * 6 + corner][1], expectedCoords[corner][1], kNear);
        }
    }
    EXPECT_EQ(line->GetPointVertexCounts(), (std::vector<float>{0, 12, 24}));
    EXPECT_EQ(line->GetVisibleVertices(), 24);
    EXPECT_EQ(line->GetColor(), (std::array<float, 4>{1, 1, 1, 1}));
}

TEST_F(KQTextureLineTest, ABandGoingRightLiesBelowAndAboveItsMiddle) {
    KQTextureLine* line = KQTextureLine::create({{0, 0}, {10, 0}}, "dash.png", 10, 15, 10);
    ASSERT_NE(line, nullptr);
    const std::array<float, 3> expected[] = {{0, -5, 0}, {0, 5, 0},  {10, -5, 0},
                                             {0, 5, 0},  {10, 5, 0}, {10, -5, 0}};
    ASSERT_EQ(line->GetVertices().size(), 6u);
    for (int corner = 0; corner < 6; ++corner) {
        EXPECT_NEAR(line->GetVertices()[corner][0], expected[corner][0], kNear) << corner;
        EXPECT_NEAR(line->GetVertices()[corner][1], expected[corner][1], kNear) << corner;
    }
    EXPECT_NEAR(line->GetTexCoords()[2][1], 10.0f / 15, kNear);
}

TEST_F(KQTextureLineTest, ASegmentShorterThanTheStepAddsNoQuadButTheNextOneGoesOn) {
    KQTextureLine* line = KQTextureLine::create({{0, 0}, {0, 5}, {0, 25}}, "dash.png", 10, 15, 10);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPointVertexCounts(), (std::vector<float>{0, 0, 12}));
    EXPECT_NEAR(line->GetTexCoords()[0][1], 0, kNear);
}

TEST_F(KQTextureLineTest, ProgressShowsUpToAFractionalPointIndex) {
    KQTextureLine* line = straightLine();
    ASSERT_NE(line, nullptr);
    const struct {
        float progress;
        int visible;
    } cases[] = {{0, 0},  {0.5f, 6}, {1, 12},    {1.5f, 18}, {1.75f, 21},
                 {2, 24}, {7, 24},   {-0.5f, 0}, {-1, 0}};
    for (const auto& c : cases) {
        line->SetProgress(c.progress);
        EXPECT_EQ(line->GetVisibleVertices(), c.visible) << c.progress;
    }
}

TEST_F(KQTextureLineTest, DrawingCullsWholeQuadsOutsideTheVisibleBand) {
    KQTextureLine* line = straightLine();
    ASSERT_NE(line, nullptr);
    using Range = std::pair<std::size_t, std::size_t>;
    // Quads start at y 0, 7.5, 20 and 32.5; a quad is drawn from the first starting above
    // y0 - 10 while it starts at most 110 above y1 and its first vertex is visible.
    EXPECT_EQ(line->GetDrawRange(-100, 100), Range(0, 24));
    EXPECT_EQ(line->GetDrawRange(15, 20), Range(6, 24));
    EXPECT_EQ(line->GetDrawRange(-200, -90), Range(0, 18));
    EXPECT_EQ(line->GetDrawRange(50, 100), Range(24, 24));
    // A partly visible quad is drawn whole; one whose first vertex is not visible is not.
    line->SetProgress(1.75f);
    EXPECT_EQ(line->GetDrawRange(-100, 100), Range(0, 24));
    line->SetProgress(1.5f);
    EXPECT_EQ(line->GetDrawRange(-100, 100), Range(0, 18));
    line->SetProgress(1.25f);
    EXPECT_EQ(line->GetDrawRange(-100, 100), Range(0, 18));
    line->SetProgress(-1);
    EXPECT_EQ(line->GetDrawRange(-100, 100), Range(0, 0));
}

TEST_F(KQTextureLineTest, TheProgressActionGrowsTheLineOverItsDuration) {
    KQTextureLine* line = straightLine();
    ASSERT_NE(line, nullptr);
    engine::Director::shared().runningScene()->addChild(line);
    line->SetProgress(0);
    line->runAction(KQLineProgressAction::create(1.0f, line, 0, 1));
    frames(30);
    EXPECT_EQ(line->GetVisibleVertices(), 6);
    frames(30);
    EXPECT_EQ(line->GetVisibleVertices(), 12);
}

TEST_F(KQTextureLineTest, NoLineWithoutItsPicture) {
    EXPECT_EQ(KQTextureLine::create({{0, 0}, {0, 20}}, "", 10, 15, 10), nullptr);
    EXPECT_EQ(KQTextureLine::create({{0, 0}, {0, 20}}, "nothing/here.png", 10, 15, 10), nullptr);
}

}  // namespace
