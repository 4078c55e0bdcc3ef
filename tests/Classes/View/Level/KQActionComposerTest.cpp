/*
 * Checks the effects an action composer builds for scene nodes: how long they last, where they
 * leave the node and what they set off on the way. A test fills a composer through its Add calls,
 * compares the duration, applies it to a node, then steps frames at 60 a second and reads the node
 * back. The later fixtures follow effects further, through a fake runtime's presentation to
 * recording goal groups, and through a real board's object view to its timelines. The animation
 * style and the side of curved flights live outside a single composer, so the fixtures reset them
 * before a test. Sounds are observed through the log lines they leave.
 */
#include "Classes/View/Level/KQActionComposer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "Classes/View/Level/KQObjectView.h"
#include "Classes/View/Level/KQParticleBounce.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/LoaderRegistry.h"
#include "support/Data/BoardBuilder.h"
#include "support/Data/DemoAssetTree.h"
#include "support/Engine/BoardViewStage.h"
#include "support/Engine/RecordingGoalGroups.h"
#include "support/Engine/StageFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/TempDir.h"

namespace {

using engine::Point;
using testing_support::LogCapture;

// Absolute, and used alike for seconds, scene units and scales, so checks made in the middle of a
// movement need their own wider margins.
constexpr float kTolerance = 1e-4f;

// Base of the tests that need a bare node only. It starts from the default configuration and from
// the first flight side, whatever an earlier test left behind.
class KQActionComposerTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        KQVersionConfig::ResetForTests();
        // Successive flights alternate their side even across separate composers. Without this
        // reset the sign of a test's first bulge would depend on the tests run before it.
        KQActionComposer::ResetSidesForTests();
        m_node = engine::Node::create();
        scene()->addChild(m_node);
    }
    void TearDown() override {
        // Tests write the animation style into the shared configuration, so it is put back here as
        // well as in SetUp, for tests of other fixtures that follow.
        KQVersionConfig::ResetForTests();
        StageFixture::TearDown();
    }

    static void ExpectNear(Point actual, Point expected) {
        EXPECT_NEAR(actual.x, expected.x, kTolerance);
        EXPECT_NEAR(actual.y, expected.y, kTolerance);
    }

    // Where a curved flight from (0, 0) to (0, 300) is a few frames after it started.
    float FlightSide(bool clamp) {
        // Node and composer are new for each call, so the side is all that carries over from one
        // flight to the next.
        engine::Node* node = engine::Node::create();
        scene()->addChild(node);
        KQActionComposer composer;
        if (clamp) {
            composer.AddClampFlyUpAction({0, 0}, {0, 300});
        } else {
            // No view and no picture: the flight then starts at once, with no timeline to wait
            // for.
            composer.AddCollectTargetAction({0, 0}, {0, 300}, 0, 1, nullptr, nullptr);
        }
        composer.Apply(node, true);
        // 10 frames are about 0.17 s, less than the shortest flight time of either kind (0.25 s
        // and 0.5 s), so the node is still on its way. Start and target share x = 0, so the x
        // returned is the bulge alone, its sign telling the side.
        frames(10);
        return node->position().x;
    }

    // A child of the scene, which keeps it alive. Tests whose effect takes it off the scene hold a
    // reference of their own, as they still read it afterwards.
    engine::Node* m_node = nullptr;
};

// A composer keeps movement and scaling on tracks of their own, and an added effect begins where
// the longer of them ends.
TEST_F(KQActionComposerTest, TheDurationIsTheLongerTrack) {
    KQActionComposer composer;
    EXPECT_FLOAT_EQ(composer.GetDuration(), 0);
    composer.AddDelayAction(0.37f);
    composer.AddEnhanceAction({0, 0});  // scale only: 0.15
    EXPECT_NEAR(composer.GetDuration(), 0.52f, kTolerance);
    // The move starts at 0.52, after the scaling, not at 0.37 where the movement so far ends.
    // Otherwise the move would end at 0.47 and the duration would stay 0.52.
    composer.AddMoveToAction(0.1f, {5, 5});
    EXPECT_NEAR(composer.GetDuration(), 0.62f, kTolerance);
}

// A cell is 128 high and the first one takes 0.12 s. The cells beyond it count by their square
// root or by their power of 0.8.
TEST_F(KQActionComposerTest, DropTimesGrowWithTheCellsFallenAndAShortFallIsOneCell) {
    struct Case {
        float fall;
        bool squareRoot;
        float expected;
    };
    // A fall of 384 is 3 cells, so 2 beyond the first: (1.414 + 1) * 0.12 = 0.290 s by the root,
    // (1.741 + 1) * 0.12 = 0.329 s by the power. A fall of one cell or less stays at 0.12 s.
    const Case cases[] = {
        {128, true, 0.12f},
        {128, false, 0.12f},
        {50, true, 0.12f},  // under half a cell: no cell fallen
        {50, false, 0.12f},
        {0, true, 0.12f},
        {384, true, (std::sqrt(2.0f) + 1) * 0.12f},
        {384, false, (std::pow(2.0f, 0.8f) + 1) * 0.12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fall) + (c.squareRoot ? " root" : " power"));
        KQActionComposer composer;
        composer.AddDropDownAction({64, 64 + c.fall}, {64, 64}, c.squareRoot);
        // With no whole cell fallen, the cells beyond the first would be -1, and a root or broken
        // power of that is not a number. The check names this case apart from a merely wrong time.
        EXPECT_TRUE(std::isfinite(composer.GetDuration()));
        EXPECT_NEAR(composer.GetDuration(), c.expected, kTolerance);
    }
}

TEST_F(KQActionComposerTest, AOneCellDropLandsInItsTimeAtTheRestScale) {
    m_node->setPosition({64, 192});
    KQActionComposer composer;
    composer.AddDropDownAction({64, 192}, {64, 64}, true);
    composer.Apply(m_node, true);
    frames(7);
    // 7 frames are 0.1167 s, just short of the 0.12 s, so the node must still be above its target.
    EXPECT_GT(m_node->position().y, 64.01f);
    frames(1);  // 0.12 s at 60 frames a second ends in step 8
    ExpectNear(m_node->position(), {64, 64});
    EXPECT_NEAR(m_node->scaleX(), CELL_OBJECT_SCALE, kTolerance);
}

TEST_F(KQActionComposerTest, ASidewaysDropIsSquashedByTheDropSquashAndEndsAtTheTarget) {
    m_node->setPosition({0, 384});
    KQActionComposer composer;
    composer.AddDropDownAction({0, 384}, {128, 0}, true);
    composer.Apply(m_node, true);
    frames(1);
    // The squash is there from the first frame, as factors on the rest scale and not as absolute
    // scales.
    EXPECT_NEAR(m_node->scaleX(), 0.7f * CELL_OBJECT_SCALE, kTolerance);
    EXPECT_NEAR(m_node->scaleY(), 1.21f * CELL_OBJECT_SCALE, kTolerance);
    // 60 frames in all, far more than the 0.29 s of the drop, so the position read is the final
    // one.
    frames(59);
    ExpectNear(m_node->position(), {128, 0});
    // The cell moved sideways adds no time: the duration is that of a straight fall of three
    // cells.
    EXPECT_NEAR(composer.GetDuration(), (std::sqrt(2.0f) + 1) * 0.12f, kTolerance);
}

// The time is distance * 0.0009 / origin scale, held between 0.25 and 0.6 s for a collect flight.
// The clamp flights, up and down alike, are held between 0.5 and 0.6 s.
TEST_F(KQActionComposerTest, FlightTimesFollowTheDistanceWithinTheirBounds) {
    struct Case {
        float distance;
        float collect;
        float clamp;
    };
    // At scale 1.28 a distance of 100 gives 0.07 s, raised to the lower bound; 400 gives 0.281 s,
    // within the collect bounds but raised to 0.5 for a clamp; 1000 gives 0.703 s, cut to 0.6 for
    // both.
    const Case cases[] = {
        {100, 0.25f, 0.5f},
        {400, 400 * 0.0009f / 1.28f, 0.5f},
        {1000, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        KQActionComposer collect;
        // Has to precede the Add call, which works out the flight time and returns it straight
        // away.
        collect.SetOriginScale(1.28f, 1.28f);
        EXPECT_NEAR(collect.AddCollectTargetAction({0, 0}, {0, c.distance}, 0, 1, nullptr, nullptr),
                    c.collect, kTolerance);
        KQActionComposer clamp;
        clamp.SetOriginScale(1.28f, 1.28f);
        EXPECT_NEAR(clamp.AddClampFlyUpAction({0, 0}, {c.distance, 0}), c.clamp, kTolerance);
        KQActionComposer down;
        down.SetOriginScale(1.28f, 1.28f);
        EXPECT_NEAR(down.AddClampFlyDownAction({0, 0}, {c.distance, 0}), c.clamp, kTolerance);
    }
}

// The two kinds are interleaved on purpose. If they shared one side, the calls would alternate as
// clamp right, collect left, clamp right, collect left, and both the first collect and the second
// clamp would fail.
TEST_F(KQActionComposerTest, SuccessiveFlightsBulgeToOppositeSidesEachKindOnItsOwn) {
    const float firstClamp = FlightSide(true);
    const float firstCollect = FlightSide(false);
    const float secondClamp = FlightSide(true);
    const float secondCollect = FlightSide(false);
    EXPECT_GT(firstClamp, 0);
    EXPECT_LT(secondClamp, 0);
    EXPECT_GT(firstCollect, 0);
    EXPECT_LT(secondCollect, 0);
}

TEST_F(KQActionComposerTest, TheCollectedObjectsPictureVanishesWhereTheFlightStarts) {
    engine::Node* sprite = engine::Node::create();
    scene()->addChild(sprite);
    // Keeps the picture alive after the effect has taken it off the scene, so that its parent can
    // still be read.
    engine::Rc<engine::Node> held(sprite);
    KQActionComposer composer;
    composer.AddDelayAction(0.5f);
    // The picture gets an action of its own during this call. The composer is not applied in this
    // test, yet the picture is scaled at once and later vanishes.
    composer.AddCollectTargetAction({0, 0}, {0, 500}, 0, 1, nullptr, sprite);
    EXPECT_FLOAT_EQ(sprite->scaleX(), CELL_OBJECT_SCALE);
    frames(24);  // 0.4 s: the picture's wait is over
    EXPECT_NE(sprite->parent(), nullptr);
    // The picture waits 0.5 - 0.1 = 0.4 s and then takes 0.301 s to vanish, 43 frames in all. By
    // now 54 have passed.
    frames(30);
    EXPECT_EQ(sprite->parent(), nullptr);
}

TEST_F(KQActionComposerTest, ApplyReplacesTheNodesEffectAndResetsItsTurn) {
    engine::Action* running = engine::Delay::create(5);
    // The tag is what Apply goes by when it looks for an earlier effect to stop.
    running->setTag(kEffectActionTag);
    m_node->runAction(running);
    m_node->setRotation(20);
    m_node->setSkew(5, 5);
    KQActionComposer empty;
    // Without the replace flag an empty composer leaves the running effect alone. With it the
    // effect is stopped and rotation and skew go back to zero, even though there is nothing new to
    // run.
    empty.Apply(m_node, false);
    EXPECT_EQ(m_node->actionByTag(kEffectActionTag), running);
    empty.Apply(m_node, true);
    EXPECT_EQ(m_node->actionByTag(kEffectActionTag), nullptr);
    EXPECT_FLOAT_EQ(m_node->rotation(), 0);
    EXPECT_FLOAT_EQ(m_node->skewX(), 0);
    // A null node is accepted. No expectation follows: the call merely has to return.
    empty.Apply(nullptr, true);
}

TEST_F(KQActionComposerTest, UnderStyleThreePressAndReleaseAddNothing) {
    KQVersionConfig::Config().m_iObjectAnimStyle = 3;
    KQActionComposer composer;
    composer.AddPressAction({0, 0});
    composer.AddReleaseAction({0, 0});
    EXPECT_FLOAT_EQ(composer.GetDuration(), 0);
    // The style is read when an effect is added, not when the composer is made, so the same
    // composer takes a press after the change.
    KQVersionConfig::Config().m_iObjectAnimStyle = 1;
    composer.AddPressAction({0, 0});
    EXPECT_NEAR(composer.GetDuration(), 0.45f, kTolerance);
}

// One row per effect and style. The composed duration must match the table, and the applied effect
// must really be over once that time has passed.
TEST_F(KQActionComposerTest, EachEffectLastsItsTimeUnderEachStyle) {
    using Add = void (*)(KQActionComposer&);
    struct Case {
        const char* name;
        int style;
        Add add;
        float seconds;
    };
    const Point p{64, 64};
    // Static because the lambdas are converted to plain function pointers and so cannot capture; a
    // static can be named without a capture. For the same reason they spell out the first point
    // instead of using p.
    static const Point q{192, 64};
    const Case cases[] = {
        {"press", 1,
         [](KQActionComposer& c) {
             c.AddPressAction({64, 64});
         },
         0.45f},
        {"release", 0,
         [](KQActionComposer& c) {
             c.AddReleaseAction({64, 64});
         },
         0.4f},
        {"hit", 1,
         [](KQActionComposer& c) {
             c.AddTargetHitAction({64, 64}, q);
         },
         0.4f},
        {"hit", 3,
         [](KQActionComposer& c) {
             c.AddTargetHitAction({64, 64}, q);
         },
         0.4f},
        {"hit", 7,
         [](KQActionComposer& c) {
             // A style without a hit effect adds nothing at all, so the duration stays zero. The
             // failed switch under style 5 is the same case.
             c.AddTargetHitAction({64, 64}, q);
         },
         0},
        {"flash", 1, [](KQActionComposer& c) { c.AddFlashAction(0.3f, 50, 50, 50); }, 0.301f},
        {"succ", 1,
         [](KQActionComposer& c) {
             c.AddSwitchSuccAction({64, 64}, q, true);
         },
         0.2f},
        {"succ", 2,
         [](KQActionComposer& c) {
             c.AddSwitchSuccAction({64, 64}, q, true);
         },
         0.2f},
        {"fail", 1,
         [](KQActionComposer& c) {
             c.AddSwitchFailAction({64, 64}, q, true);
         },
         0.55f},
        {"fail", 3,
         [](KQActionComposer& c) {
             c.AddSwitchFailAction({64, 64}, q, false);
         },
         0.4f},
        {"fail", 0,
         [](KQActionComposer& c) {
             c.AddSwitchFailAction({64, 64}, q, true);
         },
         0.4f},
        {"fail", 5,
         [](KQActionComposer& c) {
             c.AddSwitchFailAction({64, 64}, q, true);
         },
         0},
        {"land", 0,
         [](KQActionComposer& c) {
             c.AddDropDownStopAction(nullptr, {64, 64}, true);
         },
         0.12f},
        {"land", 1,
         [](KQActionComposer& c) {
             // Landing times are multiples of the 0.12 s a one-cell drop takes: 2.4 times here,
             // 1.3 times under style 2 and 1.2 times under style 3. With the flag false, styles 1
             // and 3 fall back to the plain 0.12 s.
             c.AddDropDownStopAction(nullptr, {64, 64}, true);
         },
         0.288f},
        {"land", 1,
         [](KQActionComposer& c) {
             c.AddDropDownStopAction(nullptr, {64, 64}, false);
         },
         0.12f},
        {"land", 2,
         [](KQActionComposer& c) {
             c.AddDropDownStopAction(nullptr, {64, 64}, true);
         },
         0.156f},
        {"land", 3,
         [](KQActionComposer& c) {
             c.AddDropDownStopAction(nullptr, {64, 64}, true);
         },
         0.144f},
        {"land", 3,
         [](KQActionComposer& c) {
             c.AddDropDownStopAction(nullptr, {64, 64}, false);
         },
         0.12f},
        {"jump", 1,
         [](KQActionComposer& c) {
             c.AddJumpAction({64, 64});
         },
         1.0f},
        {"shake", 1,
         [](KQActionComposer& c) {
             c.AddShakeAction({64, 64}, 0.4f, 10);
         },
         0.4f},
        {"soft h", 1,
         [](KQActionComposer& c) {
             // The two times passed are added: 0.2 + 0.5 = 0.7 s, as for the vertical shake.
             c.AddSoftHorizonShakeAction(0.2f, 0.5f, {0, 0}, 10, 4);
         },
         0.7f},
        {"soft v", 1,
         [](KQActionComposer& c) {
             c.AddSoftVerticalShakeAction(0.2f, 0.5f, {0, 0}, 0.5f, 4);
         },
         0.7f},
        {"appear jump", 1,
         [](KQActionComposer& c) {
             // The 0.5 s jump is followed by a further 0.288 s, which is as long as the full
             // landing of style 1.
             c.AddAppearJumpToAction(0.5f, {0, 0}, {64, 64});
         },
         0.788f},
        {"quake", 1,
         [](KQActionComposer& c) {
             c.AddQuakeAction({64, 64}, 10, 0.5f);
         },
         0.5f},
        {"move object", 1,
         [](KQActionComposer& c) {
             c.AddMoveObjectToAction(0.3f, {0, 0}, {64, 64});
         },
         0.3f},
        {"simple disappear", 1,
         [](KQActionComposer& c) {
             // The extra 0.001 s is a short last step after the 0.3 s of the effect, also found in
             // the flash.
             c.AddSimpleDisappearAction({64, 64});
         },
         0.301f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " style " + std::to_string(c.style));
        // Set before the effect is added, since the style decides which steps are composed.
        KQVersionConfig::Config().m_iObjectAnimStyle = c.style;
        KQActionComposer composer;
        c.add(composer);
        EXPECT_NEAR(composer.GetDuration(), c.seconds, kTolerance);
        // A node with a colour, which the flash tints.
        engine::Node* node = engine::ColorNode::create({127, 127, 127}, 255, 10, 10);
        const engine::Rc<engine::Node> held(node);  // some effects remove the node
        scene()->addChild(node);
        node->setPosition(p);
        composer.Apply(node, true);
        // Rounded up to whole frames plus one spare: 0.301 s is 18.06 frames, so 20 are run. An
        // effect of no length still gets one frame.
        frames(static_cast<int>(std::ceil(c.seconds * 60)) + 1);
        EXPECT_EQ(node->actionByTag(kEffectActionTag), nullptr);
    }
}

TEST_F(KQActionComposerTest, ATargetHitSquashesAboutTheNodesOwnPointAndEndsThere) {
    m_node->setPosition({40, 40});
    KQActionComposer composer;
    composer.AddTargetHitAction({40, 40}, {0, 0});
    composer.Apply(m_node, true);
    // The position is checked in every frame, as a squash about some other point would shift the
    // node midway and still end correctly. 30 frames are 0.5 s, longer than the 0.4 s of a hit in
    // the table above.
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        ExpectNear(m_node->position(), {40, 40});
    }
    EXPECT_NEAR(m_node->scaleY(), CELL_OBJECT_SCALE, kTolerance);
}

TEST_F(KQActionComposerTest, AScaleAtKeepsThePivotInPlace) {
    // A node at rest scale 1, its point (0, 64) above the pivot; at scale (2, 0.5) the point
    // lies 32 above the pivot.
    m_node->setPosition({100, 164});
    KQActionComposer composer;
    // At origin scale 1 the factors passed are also the node's final scales, which keeps the
    // expected numbers simple.
    composer.SetOriginScale(1, 1);
    composer.AddScaleAtAction(0.1f, {100, 164}, {100, 100}, 2, 0.5f);
    composer.Apply(m_node, true);
    frames(6);
    // 100 + 64 * 0.5 = 132. The x stays although the width doubles, because node and pivot share x
    // = 100.
    ExpectNear(m_node->position(), {100, 132});
    EXPECT_FLOAT_EQ(m_node->scaleX(), 2);
}

TEST_F(KQActionComposerTest, ARoundAlongOrbitsFromWhereTheNodeIs) {
    const Point centre{50, 50};
    m_node->setPosition(centre + Point{10, 0});
    // No radius is passed: it follows from the node's distance to the centre when the action
    // starts, here 10. The angle is in radians, a half turn over 1 s, and a positive one runs
    // counterclockwise.
    m_node->runAction(KQRoundAlong::create(1, centre, 3.14159265f));
    frames(30);
    ExpectNear(m_node->position(), centre + Point{0, 10});
    frames(30);
    ExpectNear(m_node->position(), centre + Point{-10, 0});
}

// With an offset, the throw is fitted so that it ends exactly there, whatever velocity and gravity
// alone would give.
TEST_F(KQActionComposerTest, AGravityDropEndsAtItsOffsetAlsoOnAnAxisItDoesNotThrowAlong) {
    struct Case {
        Point velocity;
        Point gravity;
        Point offset;
    };
    // In the first row the bare throw would end at (0.4, 2.5 * 0.4 - 5 * 0.16) = (0.4, 0.2), yet
    // the node has to reach (30, -40). In the other rows an axis has neither velocity nor gravity,
    // so there is no throw to stretch and a division by its zero length would give no finite
    // position.
    const Case cases[] = {
        {{1, 2.5f}, {0, -10}, {30, -40}},
        {{1, 0}, {0, 0}, {10, 20}},  // no vertical throw: the y moves linearly
        {{0, 0}, {0, 0}, {-8, 6}},
    };
    for (const Case& c : cases) {
        m_node->setPosition({100, 100});
        m_node->runAction(KQGravityDrop::create(0.4f, c.velocity, c.gravity, c.offset));
        // 13 of the 24 frames of the flight: a position that is not finite must show up on the way
        // too, not just at the end.
        frames(13);
        EXPECT_TRUE(std::isfinite(m_node->position().x) && std::isfinite(m_node->position().y));
        frames(12);
        ExpectNear(m_node->position(), Point{100, 100} + c.offset);
    }
    m_node->setPosition({0, 0});
    // Without an offset the plain throw applies and the node ends at (0.4, 0.2).
    m_node->runAction(KQGravityDrop::create(0.4f, {1, 2.5f}, {0, -10}));
    frames(25);
    ExpectNear(m_node->position(), {0.4f, 2.5f * 0.4f - 5 * 0.16f});
}

// A sound must not get lost when the effect that carries it is replaced before its turn.
TEST_F(KQActionComposerTest, ASoundInAStoppedSequenceIsPlayedWhenTheSequenceIsReleased) {
    LogCapture capture;
    // The sound is not preloaded here, so every attempt to play it leaves one log line, and
    // counting these lines counts the plays.
    auto played = [&capture] {
        int count = 0;
        for (const auto& line : capture.lines()) {
            count += line.text.find("Sound not preloaded") != std::string::npos;
        }
        return count;
    };
    {
        // The inner scope ends the composer before the sequence is stopped, so that no reference
        // it may hold delays the release that plays the sound.
        KQActionComposer composer;
        composer.AddDelayAction(1);
        composer.AddPlaySoundAction("switch", 0.02f);
        composer.Apply(m_node, true);
    }
    frames(2);
    EXPECT_EQ(played(), 0);
    // Only 2 frames of the 1 s delay have run, so the sound's turn has not come when the sequence
    // is stopped.
    m_node->stopActionsByTag(kEffectActionTag);
    frames(1);
    EXPECT_EQ(played(), 1);

    {
        KQActionComposer heard;
        heard.AddPlaySoundAction("switch", 0.02f);
        heard.Apply(m_node, true);
    }
    // Here the sound runs its normal course: 2 frames, 0.033 s, cover its 0.02 s. The count goes
    // up by exactly one.
    frames(2);
    EXPECT_EQ(played(), 2);
}

TEST_F(KQActionComposerTest, AFunctionActionCallsTheMemberOnItsTargetInTrackOrder) {
    KQActionComposer composer;
    composer.AddMoveToAction(0.1f, {30, 0});
    // The last argument is handed to the member, so the call made is setVisible(false). It queues
    // behind the move instead of running beside it.
    composer.AddFuncAction(m_node, &engine::Node::setVisible, false);
    composer.Apply(m_node, true);
    // The move takes 6 frames. After 5 the node is still visible, and the sixth both ends the move
    // at x = 30 and makes the call.
    frames(5);
    EXPECT_TRUE(m_node->isVisible());
    frames(1);
    EXPECT_FALSE(m_node->isVisible());
    EXPECT_FLOAT_EQ(m_node->position().x, 30);
}

TEST_F(KQActionComposerTest, TheMoveDirectionIsTheDominantAxisOfTheIntegerParts) {
    struct Case {
        Point vector;
        Point expected;
    };
    // A tie goes to the vertical axis, as (3, 3) shows. (0.9, 0.5) is cut to (0, 0), hence also a
    // tie and (0, 1); compared as floats it would have been (1, 0).
    const Case cases[] = {
        {{5, 1}, {1, 0}},   {{-5, 1}, {-1, 0}}, {{1, 5}, {0, 1}},
        {{1, -5}, {0, -1}}, {{3, 3}, {0, 1}},   {{0.9f, 0.5f}, {0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMoveDirection(c.vector), c.expected);
    }
}

// The effects that load the level's particle files and report to the goal display of a
// running level (a fake runtime's presentation showing a goal display).
class KQComposerEffectsTest : public KQActionComposerTest {
protected:
    void SetUp() override {
        // The base comes first, since the scene used below belongs to its stage.
        KQActionComposerTest::SetUp();
        RegisterNodeClassLoaders(engine::LoaderRegistry::shared());
        ASSERT_TRUE(m_tree.Open(KQ_DEMO_ASSET_ROOT, m_dir.file("writable")));
        m_display = engine::Rc<KQTargetLayer>(KQTargetLayer::create());
        m_goals = testing_support::RecordingTargetGroup::make(m_display.get());
        m_progress = testing_support::RecordingProgressGroup::make(m_display.get());
        // The display hands hits and move changes on to its two groups. Recording ones in their
        // place let a test read what the display was told.
        m_display->m_pTargetGroup = m_goals.get();
        m_display->m_pProgressGroup = m_progress.get();
        m_scope.runtime->animation = std::make_shared<KQAnimation>();
        // The effects receive no display from the test. They find it through the runtime, its
        // presentation and this pointer.
        m_scope.runtime->animation->m_pTargetLayer = m_display.get();
        m_parent = engine::Node::create();
        scene()->addChild(m_parent);
    }
    void TearDown() override {
        KQParticleMan::Clear();
        // The presentation points at the display, so it goes first, then the groups and the
        // display, and the stage last of all.
        m_scope.runtime->animation.reset();
        m_goals = nullptr;
        m_progress = nullptr;
        m_display = nullptr;
        KQActionComposerTest::TearDown();
    }

    // Pairs of goal index and number collected, in the order reported.
    const std::vector<std::pair<int, int>>& Hits() const { return m_goals->hits; }
    // The second number of a pair is the count of moves shown; the first is 0 throughout these
    // tests.
    const std::vector<std::pair<float, int>>& MoveChanges() const {
        return m_progress->moveChanges;
    }
    static int CountLines(const LogCapture& capture, const std::string& fragment) {
        int count = 0;
        for (const std::string& text : capture.texts()) {
            count += text.find(fragment) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // The particle systems under the node.
    static std::vector<engine::ParticleSystem*> Particles(engine::Node* node) {
        // Looks at direct children alone and keeps their order, so a test can tell the trail
        // composed first from later ones.
        std::vector<engine::ParticleSystem*> systems;
        for (engine::Node* child : node->children()) {
            if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) {
                systems.push_back(system);
            }
        }
        return systems;
    }

    // Declared before the asset tree that writes below it, so that the directory is destroyed
    // after the tree.
    testing_support::TempDir m_dir;
    testing_support::DemoAssetTree m_tree;
    testing_support::FakeGameRuntimeScope m_scope;
    engine::Rc<KQTargetLayer> m_display;
    engine::Rc<testing_support::RecordingTargetGroup> m_goals;
    engine::Rc<testing_support::RecordingProgressGroup> m_progress;
    engine::Node* m_parent = nullptr;
};

TEST_F(KQComposerEffectsTest, HitsAndMoveChangesReachTheRunningLevelsGoalDisplay) {
    // These actions take no time, so the whole sequence runs within one frame, in order. The two
    // clones must carry over the values of their originals.
    m_node->runAction(engine::Sequence::create(
        {KQHitTargetAction::create(2, 3), KQMoveChangeAction::create(14),
         KQHitTargetAction::create(0, 1)->clone(), KQMoveChangeAction::create(9)->clone()}));
    frames(1);
    EXPECT_EQ(Hits(), (std::vector<std::pair<int, int>>{{2, 3}, {0, 1}}));
    EXPECT_EQ(MoveChanges(), (std::vector<std::pair<float, int>>{{0, 14}, {0, 9}}));

    // No goal display, or no runtime: nothing to tell, logged.
    LogCapture capture;
    m_scope.runtime->animation->m_pTargetLayer = nullptr;
    m_node->runAction(KQHitTargetAction::create(1, 1));
    frames(1);
    // Takes the link away one step earlier: first the presentation had no display, now there is no
    // runtime to ask. Either way the action logs once and the recorded lists stay as they were.
    KQGameRuntime::SetInstance(nullptr);
    m_node->runAction(KQMoveChangeAction::create(3));
    frames(1);
    EXPECT_EQ(Hits().size(), 2u);
    EXPECT_EQ(MoveChanges().size(), 2u);
    EXPECT_TRUE(capture.contains("KQHitTargetAction:"));
    EXPECT_TRUE(capture.contains("KQMoveChangeAction:"));
    EXPECT_EQ(CountLines(capture, "No goal display"), 2);
}

TEST_F(KQComposerEffectsTest, CollectedSoilHitsItsGoalOnArrivalBehindItsTrail) {
    engine::Rc<engine::Node> held(m_node);
    // Hidden beforehand so that the later check proves the effect itself shows the node once its
    // wait is over.
    m_node->setVisible(false);
    KQActionComposer composer;
    composer.AddDelayAction(0.2f);
    const float flight = composer.AddCollectSoilAction({0, 0}, {0, 500}, 3, m_parent);
    EXPECT_NEAR(flight, 500 * 0.0009f / CELL_OBJECT_SCALE, kTolerance);
    // Wait, flight, and 2 s more in which the node stays after its arrival. The returned flight
    // time covers the flight alone.
    EXPECT_NEAR(composer.GetDuration(), 0.2f + flight + 2, kTolerance);
    KQActionComposer near;
    // A distance of 10 would take almost no time, so the lower bound of 0.2 s applies.
    EXPECT_FLOAT_EQ(near.AddCollectSoilAction({0, 0}, {0, 10}, 0, m_parent), 0.2f);

    const std::vector<engine::ParticleSystem*> trails = Particles(m_parent);
    // Two, although nothing has been applied yet and the second composer will not be: a trail is
    // created when the flight is added. The first belongs to the flight followed below.
    ASSERT_EQ(trails.size(), 2u);
    engine::ParticleSystem* trail = trails[0];
    EXPECT_EQ(trail->zOrder(), KQParticleMan::kParticleZOrder);
    // The trail emits through the wait and the flight and 0.01 s beyond, so it does not run dry
    // before the object arrives.
    EXPECT_NEAR(trail->duration(), 0.2f + flight + 0.01f, kTolerance);
    EXPECT_EQ(trail->positionType(), engine::ParticlePositionType::Relative);
    EXPECT_TRUE(trail->removesWhenDone());

    composer.Apply(m_node, true);
    frames(12);  // the wait
    EXPECT_TRUE(m_node->isVisible());
    ExpectNear(trail->position(), {0, 0});
    frames(static_cast<int>(std::ceil(flight * 60)));
    ExpectNear(trail->position(), {0, 500});
    EXPECT_EQ(Hits(), (std::vector<std::pair<int, int>>{{3, 1}}));
    // 120 frames are the 2 s after the arrival, at the end of which the node is removed.
    frames(120);
    EXPECT_EQ(m_node->parent(), nullptr);
}

TEST_F(KQComposerEffectsTest, ACollectedObjectHitsItsGoalWhenItArrives) {
    engine::Rc<engine::Node> held(m_node);
    KQActionComposer composer;
    const float flight = composer.AddCollectTargetAction({0, 0}, {0, 1000}, 4, 2, nullptr, nullptr);
    composer.Apply(m_node, true);
    // The flight is at its upper bound of 0.6 s, 36 frames. One frame earlier the goal must not
    // have been told; the next frame brings both the hit and the removal.
    frames(static_cast<int>(flight * 60) - 1);
    EXPECT_TRUE(Hits().empty());
    EXPECT_NE(m_node->parent(), nullptr);
    frames(1);
    EXPECT_EQ(Hits(), (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_EQ(m_node->parent(), nullptr);
}

TEST_F(KQComposerEffectsTest, AHeroPointShowsTheMovesAtOnceAndFliesHalfASecond) {
    engine::Rc<engine::Node> held(m_node);
    KQActionComposer composer;
    EXPECT_FLOAT_EQ(composer.AddHeroPointAction({0, 0}, {200, 300}, m_parent, 12), 0.5f);
    EXPECT_NEAR(composer.GetDuration(), 0.52f, kTolerance);
    const std::vector<engine::ParticleSystem*> trails = Particles(m_parent);
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_NEAR(trails[0]->duration(), 0.51f, kTolerance);

    composer.Apply(m_node, true);
    frames(1);
    // Reported in the first frame, long before the flight ends, unlike the goal hits, which wait
    // for the arrival.
    EXPECT_EQ(MoveChanges(), (std::vector<std::pair<float, int>>{{0, 12}}));
    // Frame 30 ends the 0.5 s flight of the trail. The node stays until 0.52 s, 31.2 frames, and
    // is therefore gone in frame 32.
    frames(29);
    ExpectNear(trails[0]->position(), {200, 300});
    EXPECT_NE(m_node->parent(), nullptr);
    frames(2);
    EXPECT_EQ(m_node->parent(), nullptr);
}

TEST_F(KQComposerEffectsTest, TheDisappearBurstFlashesInTheObjectsColourAndItsDebrisIsHeardOnce) {
    Json::Value config;
    config["elementDef"]["3"]["color"] = Json::Value(Json::arrayValue);
    // Divided by 255 these parts give 1, 0 and 0.2, the start colour expected below.
    for (int part : {255, 0, 51}) {
        config["elementDef"]["3"]["color"].append(part);
    }
    KQViewManagerImpl::GetInstance()->GetConfig()->Parse(config);
    // Moves the parent away from the origin so that the two particle systems can be told apart by
    // position: the flash keeps (10, 20) within the parent, the debris on the scene must lie at
    // (110, 20).
    m_parent->setPosition({100, 0});
    LogCapture capture;
    KQActionComposer composer;
    composer.SetParent(m_parent);
    composer.PlayDisappearBurst({10, 20}, 3);
    composer.Apply(m_node, true);
    frames(1);

    const std::vector<engine::ParticleSystem*> flashes = Particles(m_parent);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->zOrder(), 70);
    ExpectNear(flashes[0]->position(), {10, 20});
    const engine::Color4F colour = flashes[0]->startColor();
    EXPECT_FLOAT_EQ(colour.r, 1);
    EXPECT_FLOAT_EQ(colour.g, 0);
    EXPECT_FLOAT_EQ(colour.b, 0.2f);
    EXPECT_FLOAT_EQ(colour.a, 0.9f);  // the file's own alpha

    // The debris falls on the scene, from where the object was on the screen.
    KQParticleBounce* debris = nullptr;
    for (engine::ParticleSystem* system : Particles(scene())) {
        debris = debris ? debris : dynamic_cast<KQParticleBounce*>(system);
    }
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->zOrder(), 70);
    ExpectNear(debris->position(), {110, 20});
    EXPECT_FLOAT_EQ(debris->scaleX(), 0.5f);
    // The one listener is the debris sound, which disconnects itself at the first bounce.
    EXPECT_EQ(debris->m_kBounceSignal.num_slots(), 1u);

    int bounces = 0;
    // Runs until the listener has been found gone twice, or for 90 frames at most, so a debris
    // that does not bounce ends the loop and fails the check after it.
    for (int i = 0; i < 90 && bounces < 2; ++i) {
        bounces += debris->m_kBounceSignal.num_slots() == 0 ? 1 : 0;
        frames(1);
    }
    EXPECT_EQ(debris->m_kBounceSignal.num_slots(), 0u);
    // Another second leaves room for further bounces, which must add no sound.
    frames(60);
    EXPECT_EQ(CountLines(capture, "Sound not preloaded"),
              1);  // "debris_falling", at the first bounce
}

// The operations that play an object view's timelines, on the views of a board over the demo
// assets; the presentation shows a goal display.
class KQComposerViewTest : public testing_support::BoardViewStage {
protected:
    void SetUp() override {
        BoardViewStage::SetUp();
        KQVersionConfig::ResetForTests();
        KQActionComposer::ResetSidesForTests();
        // Needed before the view lookup below, as it creates the board's views.
        showBoard(board.map);
        m_view = map->GetObjectView(0);
        m_root = m_view->GetRoot();
        // The parent of the view's root doubles as the parent of the particles, so a position on
        // the board and a burst position can be compared directly.
        m_content = m_root->parent();
        m_display = engine::Rc<KQTargetLayer>(KQTargetLayer::create());
        m_goals = testing_support::RecordingTargetGroup::make(m_display.get());
        m_display->m_pTargetGroup = m_goals.get();
        animation->m_pTargetLayer = m_display.get();
    }
    void TearDown() override {
        // Cleared while the display still exists, so that the presentation does not keep a pointer
        // to a released one.
        animation->m_pTargetLayer = nullptr;
        m_goals = nullptr;
        m_display = nullptr;
        m_view = nullptr;
        KQVersionConfig::ResetForTests();
        BoardViewStage::TearDown();
    }

    std::string Running() const {
        const char* name = GetRunningCCBAnimation(m_view->GetAnimNode());
        // No running timeline gives an empty string, which keeps the comparisons in the tests
        // between strings.
        return name ? name : "";
    }
    float Length(const std::string& timeline) const {
        return GetCCBAnimationLength(m_view->GetAnimNode(), timeline);
    }
    static void ExpectNearAt(Point actual, Point expected) {
        EXPECT_NEAR(actual.x, expected.x, kTolerance);
        EXPECT_NEAR(actual.y, expected.y, kTolerance);
    }
    // Rounds up to whole frames. The small deduction keeps float error from adding one: 0.1 s must
    // give 6 frames even if the product comes out slightly above 6.
    static int Frames(float seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-3f)); }
    // The flash of the erase burst under the particle parent, in the colour of the view's type.
    void ExpectBurstAt(Point p) const {
        engine::ParticleSystem* flash = nullptr;
        for (engine::Node* child : m_content->children()) {
            auto* system = dynamic_cast<engine::ParticleSystem*>(child);
            // Keeps the first system at z-order 70, the layer of the flash.
            flash = system && system->zOrder() == 70 && !flash ? system : flash;
        }
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(flash, nullptr);
        EXPECT_NEAR(flash->position().x, p.x, kTolerance);
        EXPECT_NEAR(flash->position().y, p.y, kTolerance);
        const KQColor3B colour = KQViewManagerImpl::GetInstance()->GetConfig()->GetObjectColor(
            m_view->GetObject()->GetType());
        EXPECT_FLOAT_EQ(flash->startColor().r, colour.r / 255.0f);
        EXPECT_FLOAT_EQ(flash->startColor().g, colour.g / 255.0f);
        EXPECT_FLOAT_EQ(flash->startColor().b, colour.b / 255.0f);
    }

    testing_support::TestBoard board =
        testing_support::BuildBoard(testing_support::BoardRows({"3 1 2"}));
    std::shared_ptr<KQObjectView> m_view;
    engine::Node* m_root = nullptr;
    engine::Node* m_content = nullptr;
    engine::Rc<KQTargetLayer> m_display;
    engine::Rc<testing_support::RecordingTargetGroup> m_goals;
};

using KQComposerViewDeathTest = KQComposerViewTest;

TEST_F(KQComposerViewTest, AnErasedObjectBurstsAndSwellsAwayAfterItsDisappearTimeline) {
    const Point p = m_root->position();
    const float timeline = Length("disappear0");
    // The checks on the resting scale below need a timeline that lasts some frames.
    ASSERT_GT(timeline, 0.1f);
    KQActionComposer composer;
    composer.SetParent(m_content);
    composer.AddDelayAction(0.1f);
    composer.AddDisappearAction(p, m_view);
    // The wait ends with the timeline that starts after the 0.1 s already composed.
    EXPECT_NEAR(composer.GetDuration(), 0.1f + timeline + 0.17f + 0.001f, kTolerance);
    composer.Apply(m_root, true);

    frames(1);
    // The 0.1 s delay comes first. A view operation added behind other effects starts its timeline
    // in its turn, not when it is added.
    EXPECT_NE(Running(), "disappear0");
    frames(Frames(0.1f));
    ExpectBurstAt(p);
    EXPECT_EQ(Running(), "disappear0");
    // Waits for the timeline, swells to 1.3 and shrinks, then leaves the board.
    float peak = 0;
    // Counts the frames from about the start of the timeline until the root leaves the board; the
    // limit of 200 ends the loop if it does not.
    int shown = 0;
    for (; m_root->parent() && shown < 200; ++shown) {
        peak = std::max(peak, m_root->scaleX());
        // Up to the last frame of the timeline the scale must be exactly the rest scale. After
        // that any value passes here, as the swelling has begun.
        EXPECT_TRUE(shown >= Frames(timeline) - 1 || m_root->scaleX() == CELL_OBJECT_SCALE);
        frames(1);
    }
    // The scale is sampled once a frame, so the exact peak may fall between two samples, hence the
    // wide margin.
    EXPECT_NEAR(peak, 1.3f * CELL_OBJECT_SCALE, 0.05f);
    EXPECT_NEAR(shown, Frames(timeline + 0.171f), 1);
}

TEST_F(KQComposerViewTest, AMergedObjectBurstsWhereItWasAndSwellsOnItsWayToTheNewOne) {
    const Point from = m_root->position();
    const Point to = from + Point{256, 0};
    KQActionComposer composer;
    composer.SetParent(m_content);
    composer.AddDisappearMergeAction(from, to, m_view);
    EXPECT_NEAR(composer.GetDuration(), 0.401f, kTolerance);
    composer.Apply(m_root, true);
    // 12 frames are the first 0.2 s: the object swells on the spot. The next 0.2 s carry it to the
    // target while it shrinks back, and the last 0.001 s remove it, one frame later.
    frames(12);
    ExpectBurstAt(from);
    ExpectNearAt(m_root->position(), from);
    EXPECT_NEAR(m_root->scaleX(), 1.3f * CELL_OBJECT_SCALE, kTolerance);
    frames(12);
    ExpectNearAt(m_root->position(), to);
    // Shrinking by 0.3 of the rest scale in 12 frames is about 0.025 of it per frame, so being one
    // frame off needs more than the usual tolerance.
    EXPECT_NEAR(m_root->scaleX(), CELL_OBJECT_SCALE, 0.04f);  // within a frame
    frames(1);
    EXPECT_EQ(m_root->parent(), nullptr);
}

TEST_F(KQComposerViewTest, ACollectedObjectFliesOnlyOnceItsDisappearTimelineHasEnded) {
    const Point from = m_root->position();
    const Point to = from + Point{0, 1000};
    const float timeline = Length("disappear0");
    KQActionComposer composer;
    composer.SetParent(m_content);
    engine::Node* sprite = engine::Node::create();
    m_content->addChild(sprite);
    const float flight = composer.AddCollectTargetAction(from, to, 1, 3, m_view, sprite);
    // The value returned leaves out the timeline, which the composed duration includes.
    EXPECT_FLOAT_EQ(flight, 0.6f);
    EXPECT_NEAR(composer.GetDuration(), timeline + flight, kTolerance);
    EXPECT_EQ(Running(), "disappear0");  // nothing composed before it: at once
    // The picture vanishes just before the flight, once the timeline is nearly over.
    EXPECT_NEAR(sprite->actionByTag(kEffectActionTag)->duration(), timeline - 0.1f + 0.301f,
                kTolerance);
    composer.Apply(m_root, true);

    frames(1);
    ExpectBurstAt(from);
    // One frame short of the timeline's end, the object must still be where it started.
    frames(Frames(timeline) - 2);
    ExpectNearAt(m_root->position(), from);
    // The flight and some spare frames. The goal is told once, with the count given, though the
    // object had burst at the start.
    frames(Frames(flight) + 2);
    EXPECT_EQ(m_goals->hits, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(m_root->parent(), nullptr);
}

TEST_F(KQComposerViewTest, ALandingViewBlinksFirstAndKeepsTheLandingsLength) {
    KQActionComposer plain;
    plain.AddDropDownStopAction(nullptr, {64, 64}, true);
    KQActionComposer blinking;
    blinking.AddDropDownStopAction(m_view, {64, 64}, true);
    // The blink runs alongside the landing, so passing a view does not change the time.
    EXPECT_FLOAT_EQ(blinking.GetDuration(), plain.GetDuration());
    // Adding the blink does not start it yet; it begins in the first frame after Apply.
    EXPECT_NE(Running(), "zhayan0");
    blinking.Apply(m_root, true);
    frames(1);
    EXPECT_EQ(Running(), "zhayan0");

    // A copy plays the same timeline of the same view.
    m_view->PlayAnimation(KQANIM_TYPE_IDLE, 0);
    // Held here because this original is not run itself; the copy made from it is.
    engine::Rc<KQObjectAnimation> blink(KQObjectAnimation::create(m_view, KQANIM_TYPE_ZHAYAN, 0));
    m_root->runAction(blink->clone());
    frames(1);
    EXPECT_EQ(Running(), "zhayan0");
}

// GoogleTest runs suites with names ending in DeathTest ahead of the others, hence the alias of
// the fixture.
TEST_F(KQComposerViewDeathTest, TheViewOperationsRefuseAMissingView) {
    KQActionComposer composer;
    // These operations depend on the view's timelines or type and fail already while being
    // composed. Collecting and landing, by contrast, take a null view and leave its part out.
    EXPECT_FATAL(composer.PlayDisappearParticle({0, 0}, nullptr), "null object view");
    EXPECT_FATAL(composer.AddDisappearAction({0, 0}, nullptr), "null object view");
    EXPECT_FATAL(composer.AddDisappearMergeAction({0, 0}, {1, 1}, nullptr), "null object view");
    EXPECT_FATAL(KQObjectAnimation::create(nullptr, KQANIM_TYPE_ZHAYAN, 0), "null object view");
}

}  // namespace
