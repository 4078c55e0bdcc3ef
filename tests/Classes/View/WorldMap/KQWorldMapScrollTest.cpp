// Scrolling the world map on the fixed frame step: the fling and its decay, the rubber band
// and the limit past either end, the spring-back, centring, the drag that takes a touch from
// the handlers under the map, the release boost, the tap while the map cannot operate, and
// the parallax layers.
#include <gtest/gtest.h>

#include "WorldMapStage.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchHandler.h"

namespace {

// Tolerance in design units for values that gather rounding over several float steps.
constexpr float kNear = 1e-3f;

// A handler under the map (a button's place in the dispatch order) that notes its cancels.
class CancelledHandler : public engine::TouchHandler {
public:
    // Accepting the touch makes this handler one that is told about its end or its cancel, which
    // the drag test counts.
    bool touchBegan(engine::Touch*) override { return true; }
    void touchMoved(engine::Touch*) override { ++moves; }
    void touchEnded(engine::Touch*) override { ++ends; }
    void touchCancelled(engine::Touch*) override { ++cancels; }
    int moves = 0;
    int ends = 0;
    int cancels = 0;
};

class KQWorldMapScrollTest : public view_testing::WorldMapStage {
protected:
    // A failed assertion here keeps the test body from running, so each test starts on a map that
    // can operate.
    void SetUp() override {
        WorldMapStage::SetUp();
        ASSERT_NE(openMap(), nullptr);
        ASSERT_TRUE(m_pMap->CanOperate(false));
        frames(1);
    }
};

TEST_F(KQWorldMapScrollTest, TheContentIsTheScaledPictureWithTheOverscrollOfTheConfiguration) {
    EXPECT_FLOAT_EQ(m_pMap->GetOverscroll(), 70);
    // With 480 units on screen the bottom edge rests between -(800 - 480) = -320 and 0; the
    // overscroll allows 70 more past either end.
    EXPECT_FLOAT_EQ(m_pMap->ContentTop() - m_pMap->ContentBottom(), 800);
}

// The frame moves by the velocity before it decays: 600 / 60 = 10 units, then 600 * (1 - 1.5 / 60)
// = 585. The second frame therefore moves 585 / 60 = 9.75. The start at -200 is far from both
// ends, so no spring-back mixes in.
TEST_F(KQWorldMapScrollTest, AFlingOf600MovesTenUnitsAFrameAndDecaysTo585) {
    placeBottomAt(-200);
    m_pMap->SetVelocity({0, 600});
    frames(1);
    EXPECT_NEAR(m_pMap->ContentBottom(), -190, kNear);
    EXPECT_NEAR(m_pMap->GetVelocity().y, 585, kNear);
    EXPECT_EQ(m_pMap->GetVelocity().x, 0);
    frames(1);
    EXPECT_NEAR(m_pMap->ContentBottom(), -190 + 9.75f, kNear);
    EXPECT_NEAR(m_pMap->GetVelocity().y, 585 * (1 - 1.5f / 60), kNear);
}

TEST_F(KQWorldMapScrollTest, AFlingStopsAtTheOverscrollLimitAndSpringsBack) {
    placeBottomAt(-10);
    m_pMap->SetVelocity({0, 6000});
    frames(1);
    // One frame of 6000 would carry the edge from -10 to 90. It is cut to the limit of 70, and the
    // spring-back of 1000 units a second already takes 16.67 off in the same frame, which leaves
    // 53.33.
    EXPECT_NEAR(m_pMap->ContentBottom(), 70 - 1000.0f / 60, kNear);
    EXPECT_EQ(m_pMap->GetVelocity().y, 0);
    // Four frames cover the remaining 53.33; the others show that the content stays at the end
    // once it is there.
    frames(10);
    EXPECT_NEAR(m_pMap->ContentBottom(), 0, kNear);
}

// The spring-back runs at 1000 / 60 = 16.67 units a frame, so 50 units take three. For the top
// case the bottom edge starts at -370, which puts the top edge at 430, 50 short of the screen's
// 480.
TEST_F(KQWorldMapScrollTest, ContentAtRestFiftyPastAnEndReturnsInThreeFrames) {
    const struct {
        const char* end;
        float start;
        float direction;
    } cases[] = {{"bottom", 50, -1}, {"top", -(800 - 480) - 50, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        placeBottomAt(c.start);
        m_pMap->SetVelocity({0, 0});
        const float steps[] = {16.6667f, 16.6667f, 16.6666f};
        float at = c.start;
        for (float step : steps) {
            frames(1);
            at += c.direction * step;
            EXPECT_NEAR(m_pMap->ContentBottom(), at, kNear);
        }
        // A fourth frame must change nothing: the return neither overshoots nor swings.
        frames(1);
        EXPECT_NEAR(m_pMap->ContentBottom(), c.start + c.direction * 50, kNear);
    }
}

TEST_F(KQWorldMapScrollTest, DraggingPastAnEndIsDampedAndNeverPassesTheLimit) {
    touches().began(1, {160, 200});
    // This first move of 15 units makes the touch a drag of the map. The content is placed
    // afterwards, so each later step counts from the finger's last position and not from where the
    // touch began.
    touches().moved(1, {160, 215});
    placeBottomAt(35);
    touches().moved(1, {160, 225});
    // At 35 past the end, half of the overscroll, a finger step of 10 moves the content only 4.5.
    EXPECT_NEAR(m_pMap->ContentBottom(), 35 + 4.5f, kNear);

    placeBottomAt(69);
    // A step of 200 from 69 stops at the limit of 70 and drops the velocity, so nothing is left to
    // push against the limit.
    touches().moved(1, {160, 425});
    EXPECT_NEAR(m_pMap->ContentBottom(), 70, kNear);
    EXPECT_EQ(m_pMap->GetVelocity().y, 0);

    // Down at the top end: the same damping on the other side.
    placeBottomAt(-(800 - 480) - 35);
    touches().moved(1, {160, 415});
    EXPECT_NEAR(m_pMap->ContentBottom(), -(800 - 480) - 35 - 4.5f, kNear);
    touches().ended(1, {160, 415});
}

TEST_F(KQWorldMapScrollTest, ADragStepSetsTheVelocityFromTheTimeSinceTheLastStep) {
    placeBottomAt(-200);
    touches().began(1, {160, 200});
    // Two frames are 1 / 30 of a second, so the 20 unit step below gives 20 * 30 = 600 units a
    // second.
    frames(2);
    touches().moved(1, {160, 220});
    EXPECT_NEAR(m_pMap->ContentBottom(), -180, kNear);
    EXPECT_NEAR(m_pMap->GetVelocity().y, 20 * 30.0f, 0.5f);
    // While the finger is down the content does not fling.
    frames(1);
    EXPECT_NEAR(m_pMap->ContentBottom(), -180, kNear);
    touches().ended(1, {160, 220});
    // The release multiplies the velocity by 1.5, giving 900. A decay during the frame with the
    // finger down would have left about 877, outside the tolerance.
    EXPECT_NEAR(m_pMap->GetVelocity().y, 20 * 30.0f * 1.5f, 1);
}

TEST_F(KQWorldMapScrollTest, AFifteenUnitDragCancelsTheHandlerUnderTheMapATenUnitOneDoesNot) {
    const struct {
        float distance;
        int cancels;
    } cases[] = {{10, 0}, {15, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        CancelledHandler under;
        // The dispatcher is shared and is given the address of a local, so the handler has to be
        // removed before the loop body ends.
        touches().addHandler(&under, 0, false);
        placeBottomAt(-200);
        touches().began(1, {160, 200});
        touches().moved(1, {160, 200 + c.distance});
        EXPECT_EQ(under.cancels, c.cancels);
        // Both drag the map; a taken touch stays the map's to the end.
        EXPECT_NEAR(m_pMap->ContentBottom(), -200 + c.distance, kNear);
        touches().ended(1, {160, 200 + c.distance});
        // A cancelled touch brings no end as well: the handler hears exactly one of the two.
        EXPECT_EQ(under.ends, 1 - c.cancels);
        EXPECT_EQ(m_pMap->GetTouchId(), -1);
        touches().remove(&under);
    }
}

// Touching down does not stop the map, and the release boost applies without any drag: 100 * 1.5 =
// 150. No frame runs in between, so there is no decay to count.
TEST_F(KQWorldMapScrollTest, ATapOnAMovingMapKeepsItsVelocityTimesOneAndAHalf) {
    placeBottomAt(-200);
    m_pMap->SetVelocity({0, 100});
    touches().began(1, {300, 20});
    touches().ended(1, {300, 20});
    EXPECT_NEAR(m_pMap->GetVelocity().y, 150, kNear);
}

TEST_F(KQWorldMapScrollTest, ATapWhileTheMapCannotOperateKeepsOnlyTheTouchId) {
    placeBottomAt(-200);
    touches().began(7, {300, 20});
    m_pMap->SetCanOperate(false);
    touches().ended(7, {300, 20});
    // An end that arrives while the map cannot operate leaves the id as it was, where a normal end
    // sets it to -1.
    EXPECT_EQ(m_pMap->GetTouchId(), 7);
    // The ended touch is gone; the map flings again once it can operate.
    m_pMap->SetCanOperate(true);
    m_pMap->SetVelocity({0, 600});
    frames(1);
    EXPECT_NEAR(m_pMap->ContentBottom(), -190, kNear);
}

TEST_F(KQWorldMapScrollTest, NoTouchIsTakenWhileTheMapCannotOperateOrIsHidden) {
    m_pMap->SetCanOperate(false);
    touches().began(1, {160, 200});
    touches().ended(1, {160, 200});
    // A touch taken here would have left its id 1 behind, because its end does not clear the id in
    // this state.
    EXPECT_EQ(m_pMap->GetTouchId(), -1);
    m_pMap->SetCanOperate(true);
    m_pMap->setVisible(false);
    touches().began(2, {160, 200});
    touches().ended(2, {160, 200});
    EXPECT_EQ(m_pMap->GetTouchId(), -1);
}

// Centring puts the given content height at the middle of the screen, 240: 240 - 400 = -160.
// Height 10 would give 230 and is held at 0; height 790 would give -550 and is held at -320, where
// the top edge meets 480.
TEST_F(KQWorldMapScrollTest, CentringClampsWithoutOverscroll) {
    m_pMap->SetCenterY(400);
    EXPECT_NEAR(m_pMap->ContentBottom(), -160, kNear);
    m_pMap->SetCenterY(10);
    EXPECT_NEAR(m_pMap->ContentBottom(), 0, kNear);
    m_pMap->SetCenterY(790);
    EXPECT_NEAR(m_pMap->ContentTop(), 480, kNear);
}

TEST_F(KQWorldMapScrollTest, TheParallaxLayersFollowTheBackLayerAtTheirRates) {
    engine::Node* back = m_pMap->GetBackLayer();
    back->setPosition({back->position().x, -100});
    // The back layer was moved directly and not by a scroll, so the layers are brought along by
    // hand. The table holds their resulting y for a back layer at -100.
    m_pMap->UpdateLayerPos();
    const struct {
        const char* member;
        float y;
    } cases[] = {{"m_pBackgroundNode", 50},    {"m_pForegroundNode1", -130},
                 {"m_pForegroundNode2", -180}, {"m_pForegroundNode3", -50},
                 {"m_pMidgroundNode", 20},     {"m_pCloudsNode", -40}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(m_pMap->GetNodeHelper().GetVar(c.member)->position().y, c.y) << c.member;
    }
    EXPECT_EQ(m_pMap->GetNodeHelper().GetVar("m_pForegroundNode1")->zOrder(), 3000);
    EXPECT_EQ(m_pMap->GetNodeHelper().GetVar("m_pForegroundNode2")->zOrder(), 3001);
    EXPECT_EQ(m_pMap->GetNodeHelper().GetVar("m_pForegroundNode3")->zOrder(), 2999);
}

}  // namespace
