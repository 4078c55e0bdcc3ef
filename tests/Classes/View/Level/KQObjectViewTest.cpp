/*
 * Checks how the view of one board object is built and animated. A tinted root carries a holder
 * that scales near its bottom, and inside that sits the animated node, whose timelines are picked
 * by name from the animation type and the object's condition and state. The tests also cover
 * delayed starts, where a new request replaces the waiting one, and the colours that reach the
 * shader when the pictures are drawn. The fixture shows one row of five objects in different
 * conditions, and tests address them by cell number.
 */
#include "Classes/View/Level/KQObjectView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQCustomPrograms.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Level/KQObjectSprite.h"
#include "engine/gl/GLLog.h"
#include "engine/nodes/ColorNode.h"
#include "support/Data/BoardBuilder.h"
#include "support/Engine/BoardViewStage.h"
#include "support/Fatal.h"

namespace testing_support {
namespace {

class KQObjectViewTest : public BoardViewStage {
protected:
    void SetUp() override {
        BoardViewStage::SetUp();
        // The board is a member with its own initialiser, so it is already built when SetUp runs;
        // the stage has to be ready before the board is shown.
        showBoard(board.map);
    }
    std::shared_ptr<KQObjectView> viewAt(int32_t cell) const { return map->GetObjectView(cell); }
    // Gives "" instead of null when nothing runs, so that a failed comparison prints plainly.
    const char* running(int32_t cell) const {
        const char* name = GetRunningCCBAnimation(viewAt(cell)->GetAnimNode());
        return name ? name : "";
    }

    // Cell 0 is plain, cell 1 angry, cell 2 a climber, cell 3 both angry and climbing in state 1,
    // and cell 4 in state 2.
    TestBoard board = BuildBoard(BoardRows({"1 2a 3C 4aCs1 7s2"}));
};

using KQObjectViewDeathTest = KQObjectViewTest;

TEST_F(KQObjectViewTest, TheRootTintsAHolderThatScalesNearItsBottom) {
    const auto view = viewAt(0);
    engine::ColorNode* root = view->GetRoot();
    EXPECT_EQ(root->color(), (engine::Color3B{127, 127, 127}));
    EXPECT_FLOAT_EQ(root->anchor().x, 0.5f);
    EXPECT_FLOAT_EQ(root->anchor().y, 0.5f);
    EXPECT_FLOAT_EQ(root->scaleX(), CELL_OBJECT_SCALE);
    engine::Node* holder = view->GetHolder();
    EXPECT_EQ(holder->parent(), root);
    EXPECT_FLOAT_EQ(holder->contentSize().width, 128);
    EXPECT_FLOAT_EQ(holder->anchor().y, 0.1f);
    // The anchor at 0.1 of the height is 12.8 units above the bottom edge. Measured from the
    // root's centre that is -64 + 12.8 = -51.2, so the holder fills the cell and still scales
    // around a point near its foot.
    EXPECT_FLOAT_EQ(holder->position().y, -51.2f);
    engine::Node* inner = view->GetAnimNode()->parent();
    EXPECT_EQ(inner->parent(), holder);
    EXPECT_FLOAT_EQ(inner->position().x, 64);
    EXPECT_EQ(view->GetBonusNode()->parent(), inner);
    EXPECT_FALSE(view->GetBonusNode()->isVisible());
    view->SetBonusNodeVisible(true);
    EXPECT_TRUE(view->GetBonusNode()->isVisible());
    EXPECT_STREQ(running(0), "enter0");
}

TEST_F(KQObjectViewTest, TimelinesAreNamedByTypeStateAngerAndClimbing) {
    // A name is an optional prefix for anger or climbing, the type's word and the state number:
    // "angry_" + "enter" + "1" for cell 3.
    EXPECT_EQ(viewAt(0)->GetAnimationName(KQANIM_TYPE_IDLE), "idle0");
    EXPECT_EQ(viewAt(1)->GetAnimationName(KQANIM_TYPE_DISAPPEAR_LEFT), "angry_disappear_left0");
    EXPECT_EQ(viewAt(2)->GetAnimationName(KQANIM_TYPE_ZHAYAN), "climber_zhayan0");
    // Anger wins over climbing.
    EXPECT_EQ(viewAt(3)->GetAnimationName(KQANIM_TYPE_ENTER), "angry_enter1");
    EXPECT_EQ(viewAt(4)->GetAnimationName(KQANIM_TYPE_BEICHI), "beichi2");
    const std::vector<std::string> names(KQANIM_TYPE_NAME.begin(), KQANIM_TYPE_NAME.end());
    // The order matters as well as the words, because the list is compared entry by entry.
    EXPECT_EQ(names, (std::vector<std::string>{"enter", "idle", "disappear", "disappear_left",
                                               "zhayan", "turn", "beichi"}));
    EXPECT_TRUE(viewAt(0)->hasCCBAnimation("turn0"));
    EXPECT_FALSE(viewAt(0)->hasCCBAnimation("turn9"));
}

TEST_F(KQObjectViewTest, ADelayBelowAMillisecondStartsAtOnceALongerOneCancelsThePendingOne) {
    const auto view = viewAt(0);
    const float length = GetCCBAnimationLength(view->GetAnimNode(), "idle0");
    // The returned time still includes the tiny delay, although the timeline is already running
    // when the call returns.
    EXPECT_FLOAT_EQ(view->PlayAnimation(KQANIM_TYPE_IDLE, 0.0005f), 0.0005f + length);
    EXPECT_STREQ(running(0), "idle0");

    EXPECT_FLOAT_EQ(view->PlayAnimation(KQANIM_TYPE_DISAPPEAR, 0.5f),
                    0.5f + GetCCBAnimationLength(view->GetAnimNode(), "disappear0"));
    // The request replaces the disappearance waiting for 0.5 s. Its 2 ms are above the limit, so
    // the idle timeline is still running until a frame has passed.
    view->PlayAnimation(KQANIM_TYPE_TURN, 0.002f);
    EXPECT_STREQ(running(0), "idle0");
    frames(1);
    EXPECT_STREQ(running(0), "turn0");
    frames(35);  // past 0.5 s: the disappearance was cancelled
    // Only the cancelled timeline is ruled out, since the turn may have finished by now and given
    // way to something else.
    EXPECT_STRNE(running(0), "disappear0");

    // Without a delay the result is the bare length of the timeline that the state change starts.
    EXPECT_FLOAT_EQ(view->UpdateObjectState(0),
                    GetCCBAnimationLength(view->GetAnimNode(), "enter0"));
    EXPECT_STREQ(running(0), "enter0");
}

TEST_F(KQObjectViewTest, ObjectPicturesDrawInTheirViewsTint) {
    // The first board leaves the scene, so that its pictures add no colours to the log read below.
    map->removeFromParent();
    showBoard(BuildBoard(BoardRows({"1"})).map);
    viewAt(0)->GetRoot()->setColor({254, 127, 0});
    KQObjectSprite* loose = KQObjectSprite::create();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->program(),
              KQCustomShaderManager::GetInstance()->GetProgramByType<KQCustomProgramX2>());
    scene()->addChild(loose);
    KQCustomProgram* x2 =
        KQCustomShaderManager::GetInstance()->GetProgramByType<KQCustomProgramX2>();
    // Emptied right before a single frame, so the log holds the calls of one drawing pass.
    engine::GLLog::shared().clear();
    frames(1);
    std::vector<std::vector<float>> tints;  // "uColor" in draw order
    for (const engine::GLCall& call : engine::GLLog::shared().calls()) {
        if (call.op == "uniform4f" && call.args[1] == x2->uniformLocation("uColor")) {
            tints.push_back(call.values);
        }
    }
    // The view's tint is divided by 127: 254 gives 2, 127 gives 1 and 0 stays 0, with the opacity
    // at 255 / 127. The picture added straight to the scene has no view above it and falls back to
    // 0.5 with alpha 1; it comes second because it is drawn after the board.
    EXPECT_EQ(tints,
              (std::vector<std::vector<float>>{{2, 1, 0, 255 / 127.0f}, {0.5f, 0.5f, 0.5f, 1}}));
}

TEST_F(KQObjectViewDeathTest, AskingANodeWithoutTimelinesIsFatal) {
    // The timelines are found through the node's user object, so taking it away leaves an ordinary
    // node, and the query stops with an error instead of answering false.
    viewAt(0)->GetAnimNode()->setUserObject(nullptr);
    EXPECT_FATAL(viewAt(0)->hasCCBAnimation("idle0"), "Not ccb node!");
}

}  // namespace
}  // namespace testing_support
