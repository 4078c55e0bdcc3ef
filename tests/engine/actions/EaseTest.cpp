/*
 * Compares the easing curves with known sample values, then checks that Eased passes the eased
 * time on to the action it wraps. The curve tests call plain functions and need no director, while
 * the Eased tests use the fixture and drive start, step and stop themselves.
 */
#include "engine/actions/Ease.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/actions/Eased.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/Node.h"
#include "support/Engine/DirectorFixture.h"

namespace {

// Samples at rate 2, where In squares the time and Out takes its root: 0.25 gives 0.0625 and 0.5.
// The Back curves leave the range 0 to 1 on purpose.
struct EaseCase {
    const char* name;
    engine::Ease ease;
    float atQuarter;
    float atHalf;
};

// The standard curves at rate 2, worked out independently.
const EaseCase kCases[] = {
    {"Linear", engine::Ease::Linear, 0.25f, 0.5f},
    {"In", engine::Ease::In, 0.0625f, 0.25f},
    {"Out", engine::Ease::Out, 0.5f, 0.7071068f},
    {"InOut", engine::Ease::InOut, 0.125f, 0.5f},
    {"BackIn", engine::Ease::BackIn, -0.0641366f, -0.0876975f},
    {"BackOut", engine::Ease::BackOut, 0.8174097f, 1.0876975f},
    {"BackInOut", engine::Ease::BackInOut, -0.0996818f, 0.5f},
    {"BounceIn", engine::Ease::BounceIn, 0.0273438f, 0.234375f},
    {"BounceOut", engine::Ease::BounceOut, 0.4726562f, 0.765625f},
    {"BounceInOut", engine::Ease::BounceInOut, 0.1171875f, 0.5f},
};

TEST(EaseTest, EveryCurveHitsItsSamplePointsAndIsExactAtTheEnds) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Exact equality at both ends, since an action must finish precisely on its target.
        EXPECT_EQ(engine::applyEase(c.ease, 0, 2), 0.0f);
        EXPECT_NEAR(engine::applyEase(c.ease, 0.25f, 2), c.atQuarter, 1e-6);
        EXPECT_NEAR(engine::applyEase(c.ease, 0.5f, 2), c.atHalf, 1e-6);
        EXPECT_EQ(engine::applyEase(c.ease, 1, 2), 1.0f);
    }
}

TEST(EaseTest, TheRateIsThePower) {
    EXPECT_NEAR(engine::applyEase(engine::Ease::In, 0.5f, 3), 0.125f, 1e-6);
    // Out uses the inverse power, so 0.125 at rate 3 is its cube root, 0.5.
    EXPECT_NEAR(engine::applyEase(engine::Ease::Out, 0.125f, 3), 0.5f, 1e-6);
}

TEST(EaseTest, MirroringSwapsInAndOutAndKeepsTheSymmetricCurves) {
    const std::pair<engine::Ease, engine::Ease> pairs[] = {
        {engine::Ease::In, engine::Ease::Out},
        {engine::Ease::BackIn, engine::Ease::BackOut},
        {engine::Ease::BounceIn, engine::Ease::BounceOut},
        {engine::Ease::Linear, engine::Ease::Linear},
        {engine::Ease::InOut, engine::Ease::InOut},
        {engine::Ease::BounceInOut, engine::Ease::BounceInOut},
    };
    // Testing both directions shows that mirroring twice gives back the same curve.
    for (auto [ease, mirrored] : pairs) {
        EXPECT_EQ(engine::mirroredEase(ease), mirrored);
        EXPECT_EQ(engine::mirroredEase(mirrored), ease);
    }
}

class EasedTest : public testing_support::DirectorFixture {};

TEST_F(EasedTest, TheInnerActionGetsTheEasedFraction) {
    engine::Rc<engine::Node> node(engine::Node::create());
    engine::Rc<engine::Eased> eased(
        engine::Eased::create(engine::MoveBy::create(1, {100, 0}), engine::Ease::In));
    eased->start(node.get());
    eased->step(0.5f);
    // Half the time squared is 0.25, so a quarter of the 100 units.
    EXPECT_FLOAT_EQ(node->position().x, 25);
    eased->step(0.5f);
    EXPECT_FLOAT_EQ(node->position().x, 100);
    EXPECT_TRUE(eased->isDone());
    eased->stop();
}

TEST_F(EasedTest, AnInstantCannotBeEased) {
    // Null stands in for an action without a duration, and creation itself has to abort.
    EXPECT_DEATH(engine::Eased::create(nullptr, engine::Ease::In),
                 "engine: Eased needs a timed action");
}

}  // namespace
