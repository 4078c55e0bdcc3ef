/*
 * Checks the shapes a progress node draws for a given percentage, as a radial fan or as a bar, and
 * how an action moves that percentage. Each shape case configures a fresh node, puts it on the
 * stage for one frame and compares the vertices of the single draw record with a worked-out list.
 * Percentage zero is a case of its own: it must leave no record.
 */
#include "engine/nodes/ProgressNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/ProgressFromTo.h"
#include "engine/app/Director.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"

namespace {

using engine::Point;
using engine::ProgressNode;

class ProgressNodeTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Unequal sides matter for the radial: an eighth of a turn meets the top edge short of the
        // corner, where on a square it would hit the corner itself.
        asset("ring.png", testing_support::PngHeader({.width = 100, .height = 60}));
    }

    ProgressNode* progress() {
        ProgressNode* node = ProgressNode::create(engine::Sprite::create("ring.png"));
        // The default anchor would shift the vertices; with this one they read as points of the
        // 100 by 60 picture.
        node->setAnchor({0, 0});
        return node;
    }

    // The frame's one record's vertices (none without a record).
    std::vector<Point> drawn(ProgressNode* node, const std::string& kind) {
        scene()->addChild(node);
        frames(1);
        // Detaching leaves the finished frame's records readable, and it keeps this node out of
        // the next case's frame.
        node->removeFromParent();
        const auto& records = engine::Director::shared().drawList().records();
        // No record is a valid outcome here, so it is returned as an empty shape for the caller to
        // judge.
        if (records.empty()) {
            return {};
        }
        EXPECT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].kind, kind);
        return records[0].vertices;
    }
};

void expectShape(const std::vector<Point>& actual, const std::vector<Point>& expected,
                 const std::string& what) {
    // Stops this helper on a size mismatch, before the loop could index past the shorter list. The
    // calling test goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << what << " vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << what << " vertex " << i;
    }
}

TEST_F(ProgressNodeTest, ARadialSweepsClockwiseFromTwelveOClock) {
    // A fan starts at the midpoint, then the edge point straight above it, then the corners
    // passed, then the point where the sweep ends. At 12.5 percent the angle is 45 degrees, so
    // from {50, 30} the ray climbs 30 to the top edge and moves 30 sideways, to {80, 60}. A full
    // turn passes all four corners and ends where it began.
    const struct {
        const char* what;
        float percentage;
        bool reverse;
        Point midpoint;
        std::vector<Point> fan;
    } cases[] = {
        {"nothing at 0", 0, false, {0.5f, 0.5f}, {}},
        {"a quarter", 25, false, {0.5f, 0.5f}, {{50, 30}, {50, 60}, {100, 60}, {100, 30}}},
        {"an eighth stops on the top edge",
         12.5f,
         false,
         {0.5f, 0.5f},
         {{50, 30}, {50, 60}, {80, 60}}},
        {"a half", 50, false, {0.5f, 0.5f}, {{50, 30}, {50, 60}, {100, 60}, {100, 0}, {50, 0}}},
        {"all",
         100,
         false,
         {0.5f, 0.5f},
         {{50, 30}, {50, 60}, {100, 60}, {100, 0}, {0, 0}, {0, 60}, {50, 60}}},
        {"reversed: anticlockwise", 25, true, {0.5f, 0.5f}, {{50, 30}, {50, 60}, {0, 60}, {0, 30}}},
        {"from another midpoint", 25, false, {0, 0}, {{0, 0}, {0, 60}, {100, 60}, {100, 0}}},
    };
    for (const auto& c : cases) {
        ProgressNode* node = progress();
        node->setPercentage(c.percentage);
        node->setReverse(c.reverse);
        node->setMidpoint(c.midpoint);
        expectShape(drawn(node, "progressRadial"), c.fan, c.what);
    }
}

TEST_F(ProgressNodeTest, ABarGrowsFromTheMidpointAlongItsRateAxes) {
    // The rate says which axes follow the percentage; an axis with rate 0 keeps its full length.
    // Half of 100 by 60 on both axes is 50 by 30, which around the centre {50, 30} spans 25 to 75
    // and 15 to 45. With the midpoint at x = 1 a quarter spans 75 to 100, and reversing mirrors a
    // midpoint at 0 to that same side.
    const struct {
        const char* what;
        float percentage;
        Point midpoint;
        Point rate;
        bool reverse;
        std::vector<Point> quad;
    } cases[] = {
        {"from the left", 25, {0, 0.5f}, {1, 0}, false, {{0, 60}, {0, 0}, {25, 60}, {25, 0}}},
        {"from the right", 25, {1, 0.5f}, {1, 0}, false, {{75, 60}, {75, 0}, {100, 60}, {100, 0}}},
        {"reversed: from the mirrored side",
         25,
         {0, 0.5f},
         {1, 0},
         true,
         {{75, 60}, {75, 0}, {100, 60}, {100, 0}}},
        {"from the centre both ways",
         50,
         {0.5f, 0.5f},
         {1, 1},
         false,
         {{25, 45}, {25, 15}, {75, 45}, {75, 15}}},
        {"upwards", 50, {0, 0}, {0, 1}, false, {{0, 30}, {0, 0}, {100, 30}, {100, 0}}},
        {"nothing at 0", 0, {0, 0}, {1, 0}, false, {}},
    };
    for (const auto& c : cases) {
        ProgressNode* node = progress();
        // Needed because a new node is radial, as the radial test shows by never setting a type.
        node->setType(ProgressNode::Type::Bar);
        node->setPercentage(c.percentage);
        node->setMidpoint(c.midpoint);
        node->setBarChangeRate(c.rate);
        node->setReverse(c.reverse);
        expectShape(drawn(node, "progressBar"), c.quad, c.what);
    }
}

TEST_F(ProgressNodeTest, PercentagesAreClampedAndTheActionDrivesThem) {
    ProgressNode* node = progress();
    EXPECT_EQ(node->contentSize(), (engine::Size{100, 60}));
    node->setPercentage(140);
    EXPECT_EQ(node->percentage(), 100);
    node->setPercentage(-3);
    EXPECT_EQ(node->percentage(), 0);
    // NaN compares false with both limits, so an ordinary clamp would let it through; the
    // percentage must still read 0.
    node->setPercentage(std::nanf(""));
    EXPECT_EQ(node->percentage(), 0);
    EXPECT_EQ(ProgressNode::create(nullptr), nullptr);

    scene()->addChild(node);
    node->runAction(engine::ProgressFromTo::create(0.5f, 20, 80));
    // Half a second is 30 frames, so 15 of them are halfway: 20 + 60 / 2 = 50.
    frames(15);
    EXPECT_NEAR(node->percentage(), 50, 1e-3);
    frames(15);
    // The end value is compared exactly: the last step must land on 80, not close to it.
    EXPECT_EQ(node->percentage(), 80);
    EXPECT_EQ(node->runningActionCount(), 0u);

    // Reversing swaps the ends, so this run goes from 80 down to 20.
    engine::Action* back = engine::ProgressFromTo::create(0.5f, 20, 80)->reverse();
    node->runAction(back);
    frames(30);
    EXPECT_EQ(node->percentage(), 20);
}

TEST_F(ProgressNodeTest, TheActionOnAnotherNodeAborts) {
    engine::Node* plain = engine::Node::create();
    scene()->addChild(plain);
    // Starting the action and running a frame are both inside the statement, so the abort may come
    // from either step.
    EXPECT_DEATH(
        {
            plain->runAction(engine::ProgressFromTo::create(1, 0, 100));
            frames(1);
        },
        "engine: ProgressFromTo on node [0-9]+, which is no progress node");
}

}  // namespace
