/*
 * Sends touches through the shared dispatcher, runs frames one by one, and reads back the offset
 * of the container, its scale and the draw list. Each test starts from a fresh scene holding one
 * view over one container. The frames move the glide, the spring and ScrollTo along, so the
 * expected numbers follow from the distance a finger moved and the frames run since. A button
 * registered with the same dispatcher shows when the view takes a touch away.
 */
#include "Classes/View/Framework/KQScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchHandler.h"
#include "engine/nodes/ColorNode.h"
#include "engine/nodes/Scene.h"
#include "support/Engine/DirectorFixture.h"

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;

// A button inside the list: it takes the touches that begin on it, after the view (priority
// 10), and fires when a touch it still holds ends on it.
class TestButton : public engine::TouchHandler {
public:
    explicit TestButton(Rect area) : m_kArea(area) {
        engine::TouchDispatcher::shared().addHandler(this, 10, false);
    }
    // A button lives for one pass of a loop while the dispatcher is shared, so it has to
    // unregister, or later touches would reach a destroyed object.
    ~TestButton() override { engine::TouchDispatcher::shared().remove(this); }

    bool touchBegan(engine::Touch* touch) override { return m_kArea.contains(touch->location()); }
    void touchEnded(engine::Touch* touch) override {
        if (m_kArea.contains(touch->location())) {
            ++fired;
        }
    }
    // A cancel tells the button that the view has taken its touch over; no end follows for that
    // touch.
    void touchCancelled(engine::Touch*) override { ++released; }

    int fired = 0;
    int released = 0;

private:
    Rect m_kArea;
};

// A vertical list: a 300 x 400 view at (10, 40) of the 320 x 480 window over a 300 x 1000
// container, so the offset runs from (0, -600) to (0, 0).
class KQScrollViewTest : public testing_support::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        m_pScene = runScene();
        m_pContainer = engine::ColorNode::create({255, 255, 255}, 255, 300, 1000);
        m_pView = KQScrollView::create({300, 400}, m_pContainer);
        m_pView->setPosition({10, 40});
        m_pScene->addChild(m_pView);
    }

    engine::TouchDispatcher& touches() { return engine::TouchDispatcher::shared(); }
    float offsetY() const { return m_pView->getContentOffset().y; }
    bool viewHolds(int id) {
        // touchFor may give null, which counts as not held. The entry of the view is used without
        // a check, so the view has to be registered for touches when this is called.
        engine::Touch* touch = touches().touchFor(id);
        return touch && touches().entryFor(m_pView)->holds(touch);
    }
    // Sets the offset past the bounds, where setContentOffset would not.
    void placeContainer(Point offset) { m_pContainer->setPosition(offset); }

    engine::Scene* m_pScene = nullptr;
    engine::ColorNode* m_pContainer = nullptr;
    KQScrollView* m_pView = nullptr;
};

TEST_F(KQScrollViewTest, TheViewHoldsItsContainerAtTheOriginWithinItsBounds) {
    EXPECT_EQ(m_pView->m_iDirection, KQScrollView::kBoth);
    EXPECT_EQ(m_pView->getContainer(), m_pContainer);
    EXPECT_EQ(m_pContainer->parent(), m_pView);
    EXPECT_EQ(m_pContainer->anchor(), (Point{0, 0}));
    EXPECT_EQ(m_pView->getContentOffset(), (Point{0, 0}));
    // The content size of the view is that of its container; the visible window is getViewSize.
    // The lowest offset is view less content: 300 - 300 = 0 and 400 - 1000 = -600.
    EXPECT_EQ(m_pView->contentSize(), (Size{300, 1000}));
    EXPECT_EQ(m_pView->getViewSize(), (Size{300, 400}));
    EXPECT_EQ(m_pView->minContainerOffset(), (Point{0, -600}));
    EXPECT_EQ(m_pView->maxContainerOffset(), (Point{0, 0}));
    EXPECT_EQ(m_pView->getViewRect(), (Rect{{10, 40}, {300, 400}}));
    EXPECT_FLOAT_EQ(m_pView->getZoomScale(), 1.0f);

    // A row added to the view goes into the container.
    engine::Node* row = engine::Node::create();
    m_pView->addChild(row);
    EXPECT_EQ(row->parent(), m_pContainer);

    KQScrollView* empty = KQScrollView::create();
    EXPECT_EQ(empty->getContainer(), nullptr);
    EXPECT_EQ(empty->contentSize(), (Size{200, 200}));
    engine::Node* first = engine::Node::create();
    empty->addChild(first);
    EXPECT_EQ(empty->getContainer(), first);
    EXPECT_EQ(first->parent(), empty);
}

TEST_F(KQScrollViewTest, TheViewRectTakesTheScalesOfTheAncestors) {
    engine::Node* holder = engine::Node::create();
    holder->setScale(0.5f, 2.0f);
    m_pScene->addChild(holder);
    KQScrollView* view = KQScrollView::create({100, 50}, nullptr);
    view->setPosition({20, 10});
    holder->addChild(view);
    const Rect rect = view->getViewRect();
    EXPECT_EQ(rect.size, (Size{50, 100}));
    EXPECT_EQ(rect.origin, holder->toWorld({20, 10}));
}

TEST_F(KQScrollViewTest, ANewContainerReplacesTheOldAndTheViewSizeIsAppliedAgain) {
    engine::Node* other = engine::Node::create();
    other->setContentSize({300, 500});
    m_pView->setContainer(other);
    EXPECT_EQ(m_pView->children(), (std::vector<engine::Node*>{other}));
    EXPECT_EQ(m_pView->contentSize(), (Size{300, 500}));
    EXPECT_EQ(m_pView->minContainerOffset(), (Point{0, -100}));
    m_pView->setContainer(nullptr);
    EXPECT_TRUE(m_pView->children().empty());
    EXPECT_EQ(m_pView->getContainer(), nullptr);
}

TEST_F(KQScrollViewTest, AnOffsetBeyondABoundLandsOnIt) {
    struct Case {
        Point asked;
        Point landed;
    };
    const std::vector<Case> cases = {
        {{0, -250}, {0, -250}},  {{0, 30}, {0, 0}},       {{0, -900}, {0, -600}},
        {{-5, -100}, {0, -100}}, {{40, -600}, {0, -600}},
    };
    // Each axis is held on its own: (-5, -100) keeps its y and only x goes to 0, the one value x
    // may have when container and view are equally wide.
    for (const Case& test : cases) {
        for (bool animated : {false, true}) {
            m_pView->setContentOffset(test.asked, animated);
            EXPECT_EQ(m_pView->getContentOffset(), test.landed)
                << test.asked.x << "," << test.asked.y << " animated " << animated;
        }
    }
}

TEST_F(KQScrollViewTest, AFingerStealsTheTouchFromAButtonOnlyPastTenUnits) {
    struct Case {
        float travel;
        bool stolen;
    };
    for (const Case& test : std::vector<Case>{{10.0f, false}, {10.5f, true}}) {
        TestButton button(Rect{{50, 150}, {200, 100}});
        // Button and view both take this touch, and the view leaves it with the button until the
        // finger has gone far enough. Exactly 10 units is not enough, 10.5 is.
        touches().began(1, {100, 200});
        touches().moved(1, {100, 200 + test.travel});
        EXPECT_EQ(button.released, test.stolen ? 1 : 0) << test.travel;
        EXPECT_TRUE(viewHolds(1)) << test.travel;
        // The drag goes on for the view alone once it has stolen the touch.
        touches().moved(1, {100, 205});
        // The finger is back on the button, so an unstolen touch fires it. A stolen one must not,
        // nor may it be cancelled a second time.
        touches().ended(1, {100, 205});
        EXPECT_EQ(button.fired, test.stolen ? 0 : 1) << test.travel;
        EXPECT_EQ(button.released, test.stolen ? 1 : 0) << test.travel;
        // The drag pulled the container past its bound; the reset and a second of frames keep
        // leftover motion out of the next case.
        m_pView->setContentOffset({0, 0});
        frames(60);
    }
}

TEST_F(KQScrollViewTest, AReleasedFlingLosesEightPercentAFrame) {
    struct Case {
        int framesBeforeMove;
        int framesBeforeRelease;
        float firstStep;  // the first frame's glide after the release
    };
    // A 20-unit move: within one frame the speed is 20 / (1/60) s; three frames after the
    // finger went down it is 20 / (3/60) s. Waiting before the release keeps the speed.
    const std::vector<Case> cases = {
        {0, 0, -20.0f * 0.92f},
        {3, 0, -20.0f / 3 * 0.92f},
        {0, 30, -20.0f * 0.92f},
    };
    // The speed is 20 * 60 = 1200 a second, so the first frame glides 1200 * 0.92 / 60 = 18.4;
    // with three frames before the move it is 400 a second and 6.13. The steps add up to at most
    // 18.4 / 0.08 = 230, which ends at -550, so the bound at -600 and its spring stay out of the
    // figures.
    for (const Case& test : cases) {
        m_pView->setContentOffset({0, -300});
        touches().began(1, {100, 200});
        frames(test.framesBeforeMove);
        touches().moved(1, {100, 180});
        frames(test.framesBeforeRelease);
        EXPECT_FLOAT_EQ(offsetY(), -320) << test.framesBeforeMove;
        touches().ended(1, {100, 180});
        std::vector<float> positions = {offsetY()};
        for (int frame = 0; frame < 20; ++frame) {
            frames(1);
            positions.push_back(offsetY());
        }
        EXPECT_NEAR(positions[1] - positions[0], test.firstStep, 1e-3) << test.framesBeforeMove;
        for (std::size_t frame = 2; frame < positions.size(); ++frame) {
            EXPECT_NEAR((positions[frame] - positions[frame - 1]) /
                            (positions[frame - 1] - positions[frame - 2]),
                        0.92, 1e-4)
                << frame;
        }
    }
}

TEST_F(KQScrollViewTest, ADragPastAnEndIsScaledByTheOvershoot) {
    // From the upper bound, both axes pushed half the window past it: 160 of the 320 width,
    // 240 of the 480 height; a further push is then scaled by 0.5^5, a pull back is not.
    touches().began(1, {100, 100});
    // The push begins with no overshoot and so counts in full.
    touches().moved(1, {260, 340});
    EXPECT_EQ(m_pView->getContentOffset(), (Point{160, 240}));
    // The factor comes from the overshoot before this move: 10 * 0.03125 = 0.3125 on each axis.
    // The way back then takes off the full 10.
    touches().moved(1, {270, 350});
    EXPECT_FLOAT_EQ(m_pView->getContentOffset().x, 160.3125f);
    EXPECT_FLOAT_EQ(m_pView->getContentOffset().y, 240.3125f);
    touches().moved(1, {260, 340});
    EXPECT_FLOAT_EQ(m_pView->getContentOffset().x, 150.3125f);
    EXPECT_FLOAT_EQ(m_pView->getContentOffset().y, 230.3125f);
}

TEST_F(KQScrollViewTest, AMoveOutsideTheViewKeepsTheContainerButTakesTheTouchPoint) {
    m_pView->setContentOffset({0, -300});
    touches().began(1, {100, 200});
    // The view ends at y 440, so 460 is outside and the offset stays. The point is still
    // remembered as the last one, so the next move counts 430 - 460 = -30.
    touches().moved(1, {100, 460});
    EXPECT_FLOAT_EQ(offsetY(), -300);
    touches().moved(1, {100, 430});
    EXPECT_FLOAT_EQ(offsetY(), -330);
}

TEST_F(KQScrollViewTest, TheDirectionKeepsADragOnItsAxis) {
    m_pView->setContentOffset({0, -300});
    m_pView->m_iDirection = KQScrollView::kHorizontal;
    touches().began(1, {100, 200});
    touches().moved(1, {130, 170});
    EXPECT_EQ(m_pView->getContentOffset(), (Point{30, -300}));
    touches().ended(1, {130, 170});
    m_pView->m_iDirection = KQScrollView::kVertical;
    m_pView->setContentOffset({0, -300});
    touches().began(2, {100, 200});
    touches().moved(2, {130, 170});
    EXPECT_EQ(m_pView->getContentOffset(), (Point{0, -330}));
}

TEST_F(KQScrollViewTest, PastAnEndAtRestTheSpringLandsExactlyOnTheBoundIn02Seconds) {
    struct Case {
        float start;
        float bound;
    };
    // 60 units in 0.2 s at 60 frames a second are 12 steps of 5. After 11 frames 5 units are left;
    // one more frame covers them and the second is a spare.
    for (const Case& test : std::vector<Case>{{60, 0}, {-660, -600}}) {
        placeContainer({0, test.start});
        std::vector<float> positions = {offsetY()};
        for (int frame = 0; frame < 11; ++frame) {
            frames(1);
            positions.push_back(offsetY());
        }
        const float step = test.bound > test.start ? 5.0f : -5.0f;
        for (std::size_t frame = 1; frame < positions.size(); ++frame) {
            EXPECT_NEAR(positions[frame] - positions[frame - 1], step, 1e-3) << test.start;
        }
        EXPECT_NE(offsetY(), test.bound) << test.start;
        frames(2);
        EXPECT_EQ(offsetY(), test.bound) << test.start;
        frames(30);
        EXPECT_EQ(offsetY(), test.bound) << test.start;
    }
}

TEST_F(KQScrollViewTest, AFlingPastAnEndIsPulledBackAndSettlesOnTheBound) {
    // Dragging 15 up from -20 releases at -5 with 15 units a frame, so the first frame goes to -5
    // + 13.8 = 8.8. That is why the loop can ask for at least 0 from its first frame on, which
    // also rules out swinging back below the bound.
    m_pView->setContentOffset({0, -20});
    touches().began(1, {100, 200});
    touches().moved(1, {100, 215});
    touches().ended(1, {100, 215});
    float highest = offsetY();
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        highest = std::max(highest, offsetY());
        EXPECT_GE(offsetY(), 0.0f) << frame;
    }
    EXPECT_GT(highest, 0.0f);
    EXPECT_EQ(offsetY(), 0.0f);
}

TEST_F(KQScrollViewTest, ScrollToBringsAPointToTheCentreWithinTheBounds) {
    struct Case {
        Point point;
        int direction;
        Point landed;
    };
    // The centre of the view is (150, 200) of it.
    const std::vector<Case> cases = {
        {{150, 700}, KQScrollView::kBoth, {0, -500}},
        {{150, 100}, KQScrollView::kBoth, {0, 0}},
        {{150, 950}, KQScrollView::kBoth, {0, -600}},
        {{100, 700}, KQScrollView::kVertical, {-50, -500}},
        {{100, 700}, KQScrollView::kHorizontal, {0, -300}},
    };
    // The target is centre less point, then held to the bounds: 200 - 700 = -500, 200 - 100 = 100
    // becomes 0, 200 - 950 = -750 becomes -600. An axis the direction leaves out keeps its start,
    // -50 or -300.
    for (const Case& test : cases) {
        // The wider container lets x run from -100 to 0; at 300 wide the start of -50 would be
        // held to 0.
        m_pContainer->setContentSize({400, 1000});
        m_pView->setContentOffset({-50, -300});
        m_pView->m_iDirection = test.direction;
        m_pView->ScrollTo(test.point, 0.1f);
        frames(7);
        EXPECT_NEAR(m_pView->getContentOffset().x, test.landed.x, 1e-3) << test.point.y;
        EXPECT_NEAR(m_pView->getContentOffset().y, test.landed.y, 1e-3) << test.point.y;
        frames(30);
        EXPECT_NEAR(m_pView->getContentOffset().y, test.landed.y, 1e-3) << test.point.y;
    }
}

TEST_F(KQScrollViewTest, ScrollToWithoutADurationIsAProgrammingError) {
    EXPECT_DEATH(m_pView->ScrollTo({0, 0}, 0), "ScrollTo needs a duration above 0");
}

TEST_F(KQScrollViewTest, AThirdFingerIsTrackedWithoutEffectAndAFourthDeclined) {
    m_pView->setContentOffset({0, -300});
    touches().began(1, {100, 200});
    touches().began(2, {200, 200});
    touches().began(3, {150, 300});
    touches().began(4, {150, 350});
    EXPECT_TRUE(viewHolds(1) && viewHolds(2) && viewHolds(3));
    EXPECT_FALSE(viewHolds(4));
    touches().moved(3, {150, 250});
    EXPECT_FLOAT_EQ(offsetY(), -300);
}

TEST_F(KQScrollViewTest, ASecondFingerAfterTheFirstHasMovedIsDeclined) {
    touches().began(1, {100, 200});
    // Three units are enough to rule a second finger out, well below the ten at which a button
    // loses its touch. A pinch therefore has to begin with both fingers down before the first one
    // moves.
    touches().moved(1, {100, 197});
    touches().began(2, {200, 200});
    EXPECT_FALSE(viewHolds(2));
}

TEST_F(KQScrollViewTest, AfterAPinchTheLastFingerNeitherDragsNorZooms) {
    m_pView->setContentOffset({0, -300});
    touches().began(1, {100, 200});
    touches().began(2, {200, 200});
    touches().moved(2, {260, 200});
    EXPECT_FLOAT_EQ(m_pView->getZoomScale(), 1.0f);
    touches().ended(2, {260, 200});
    // What is left of a pinch does not turn into a drag: the 50 units down are ignored, and
    // dragging works again once this finger is up too and a new touch begins.
    touches().moved(1, {100, 150});
    EXPECT_FLOAT_EQ(offsetY(), -300);
    EXPECT_FLOAT_EQ(m_pView->getZoomScale(), 1.0f);
    touches().ended(1, {100, 150});
    touches().began(3, {100, 200});
    touches().moved(3, {100, 180});
    EXPECT_FLOAT_EQ(offsetY(), -320);
}

// No length to scale by: the zoom limits still hold the scale.
TEST_F(KQScrollViewTest, TwoFingersDownOnOnePointDoNotBreakTheScale) {
    touches().began(1, {100, 200});
    // The starting distance is 0 and the move makes it 60, so a plain ratio of the two would be
    // infinite.
    touches().began(2, {100, 200});
    touches().moved(2, {160, 200});
    EXPECT_FLOAT_EQ(m_pView->getZoomScale(), 1.0f);
    EXPECT_EQ(m_pView->getContentOffset(), (Point{0, 0}));
}

TEST_F(KQScrollViewTest, SwitchingTouchesOffMidDragLetsTheNextTouchStartAFreshDrag) {
    m_pView->setContentOffset({0, -300});
    touches().began(1, {100, 200});
    touches().moved(1, {100, 190});
    // No end is sent for touch 1, so switching off has to drop it along with its moved state;
    // otherwise the next finger would be declined as a late second one.
    m_pView->setTouchEnabled(false);
    m_pView->setTouchEnabled(true);
    touches().began(2, {200, 300});
    EXPECT_TRUE(viewHolds(2));
    touches().moved(2, {200, 280});
    EXPECT_FLOAT_EQ(offsetY(), -330);
}

TEST_F(KQScrollViewTest, TheContainerIsDrawnAtItsOffsetClippedToTheView) {
    engine::ColorNode* row = engine::ColorNode::create({0, 0, 255}, 255, 300, 100);
    row->setPosition({0, 500});
    m_pView->addChild(row);
    engine::ColorNode* outside = engine::ColorNode::create({255, 0, 0}, 255, 20, 20);
    m_pScene->addChild(outside);
    m_pView->setContentOffset({0, -300});
    for (bool clipping : {true, false}) {
        m_pView->m_bClipping = clipping;
        frames(1);
        // Drawn in order: the container, the row, then the node beside the view. The row is at 40
        // + 500 - 300 = 240 on the screen, and vertices 1 and 2 are its lower left and upper right
        // corners.
        const std::vector<engine::DrawRecord>& records = director().drawList().records();
        ASSERT_EQ(records.size(), 3u);
        const engine::DrawRecord& drawnRow = records[1];
        EXPECT_EQ(drawnRow.nodeId, row->objectId());
        EXPECT_EQ(drawnRow.vertices[1], (Point{10, 240}));
        EXPECT_EQ(drawnRow.vertices[2], (Point{310, 340}));
        if (clipping) {
            ASSERT_TRUE(drawnRow.scissor.has_value());
            EXPECT_EQ(*drawnRow.scissor, (Rect{{10, 40}, {300, 400}}));
            EXPECT_EQ(records[0].scissor, drawnRow.scissor);
        } else {
            EXPECT_FALSE(drawnRow.scissor.has_value());
        }
        // The clip must end with the view, or a node drawn after it would be cut too.
        EXPECT_FALSE(records[2].scissor.has_value());
    }
}

}  // namespace
