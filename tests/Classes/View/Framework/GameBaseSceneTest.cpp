/*
 * Checks how a game scene stacks, caches and shuts down its dialogs. Dialogs are pushed or loaded
 * from small generated scene files, and the outcome is read from z orders, the mask's opacity, the
 * shared journal of hooks, the recorded sounds and the log. Loading puts a dialog into the cache
 * and under a parent; pushing also puts it on the stack, above the mask. Frame counts matter
 * throughout, as fades, timelines and the window sound's minimum interval all depend on the time
 * passed.
 */
#include "Classes/View/Scenes/GameBaseScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "DialogStage.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Layer.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;
using view_testing::DialogScene;
using view_testing::RecordingDialog;
using view_testing::StackScene;
using Journal = std::vector<std::string>;

class GameBaseSceneTest : public view_testing::DialogStage {
protected:
    void SetUp() override {
        DialogStage::SetUp();
        for (const char* name : {"A.ccbi", "B.ccbi", "C.ccbi"}) {
            // Three files with the same content: the journal tells the dialogs apart by file name.
            sceneFile(name, DialogScene("RecordingDialog"));
        }
    }

    StackScene* stack() const { return m_pStack.get(); }
    Journal& journal() const { return RecordingDialog::journal(); }
    // Null when the loaded dialog is of another class, or when nothing was loaded.
    static RecordingDialog* dialog(KQCCBDialog* loaded) {
        return dynamic_cast<RecordingDialog*>(loaded);
    }
    // How often the sound "window" played.
    int windowSounds() const {
        int count = 0;
        for (const std::string& played : playedEffects()) {
            count += played == soundFile("window") ? 1 : 0;
        }
        return count;
    }

    // Finds the mask by type, as the first colour layer directly under the root node.
    engine::ColorLayer* mask() const {
        for (engine::Node* child : stack()->getRootNode()->children()) {
            if (auto* layer = dynamic_cast<engine::ColorLayer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }
    RecordingDialog* push(const std::string& name, engine::Node* parent = nullptr) {
        return dialog(stack()->pushDialog(name, parent));
    }
};

// The expected z orders leave room for the mask just below the top dialog. The dialogs take 1001,
// 1003 and 1005, and with n of them stacked the mask is at 998 + 2n: 1004 for three, 1002 for two
// and 998 once all are popped.
TEST_F(GameBaseSceneTest, DialogsStackAboveTheMaskAndEachPopLowersIt) {
    ASSERT_NE(mask(), nullptr);
    EXPECT_EQ(mask()->zOrder(), 10);
    EXPECT_FALSE(mask()->isVisible());
    // Popping an empty stack returns null and leaves the mask at its initial 10.
    EXPECT_EQ(stack()->popDialog(), nullptr);
    EXPECT_EQ(mask()->zOrder(), 10);

    RecordingDialog* a = push("A.ccbi");
    RecordingDialog* b = push("B.ccbi");
    RecordingDialog* c = push("C.ccbi");
    EXPECT_EQ(a->zOrder(), 1001);
    EXPECT_EQ(b->zOrder(), 1003);
    EXPECT_EQ(c->zOrder(), 1005);
    EXPECT_EQ(mask()->zOrder(), 1004);
    EXPECT_EQ(stack()->getTopDialog(), c);

    EXPECT_EQ(stack()->popDialog(), c);
    EXPECT_EQ(mask()->zOrder(), 1002);
    EXPECT_EQ(c->parent(), stack()->getRootNode()) << "a popped dialog stays on screen";
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(stack()->isInActiveStack(c));
    EXPECT_TRUE(stack()->isInActiveStack(a));

    frames(12);
    EXPECT_EQ(mask()->opacity(), 150) << "one dialog left keeps the mask dark";
    EXPECT_EQ(stack()->popDialog(), b);
    EXPECT_EQ(stack()->popDialog(), a);
    EXPECT_EQ(mask()->zOrder(), 998);
    // The built-in fade-out takes 36 frames: after 35 the mask is still faintly visible, and one
    // more hides it.
    frames(35);
    EXPECT_TRUE(mask()->isVisible());
    EXPECT_GT(mask()->opacity(), 0);
    frames(1);
    EXPECT_FALSE(mask()->isVisible());
    EXPECT_EQ(mask()->opacity(), 0);
}

TEST_F(GameBaseSceneTest, AScenePushedOnBeforeItHasEnteredStacksWithoutAMask) {
    // This scene is never added to a parent, so it does not enter. The reference in keep holds it
    // for the length of the test.
    StackScene* early = StackScene::create();
    const engine::Rc<StackScene> keep(early);
    KQCCBDialog* a = early->pushDialog("A.ccbi");
    EXPECT_EQ(early->getTopDialog(), a);
    EXPECT_EQ(a->zOrder(), 1001);
    EXPECT_EQ(early->popDialog(), a);
    EXPECT_EQ(early->getTopDialog(), nullptr);
}

// One fade setting with its results in frames of 1/60 s: inFrames until the mask reaches alpha,
// outFrames until it is hidden.
struct FadeCase {
    const char* name;
    std::optional<std::string> config;  // config/config.json; none: the built-in values
    int inFrames;
    int alpha;
    int outFrames;
};

class GameBaseSceneFadeTest : public GameBaseSceneTest,
                              public testing::WithParamInterface<FadeCase> {};

TEST_P(GameBaseSceneFadeTest, TheMaskFadesInAndOutOverTheConfiguredFrames) {
    const FadeCase& fade = GetParam();
    if (fade.config) {
        // The configuration has to be in place before the push below, which starts the fade.
        sceneFile("config/config.json", *fade.config);
        auto config = std::make_shared<KQGameConfig>();
        ASSERT_TRUE(config->Load("config/config.json"));
        ASSERT_TRUE(kq_InitializeViewDefs(config));
    }
    push("A.ccbi");
    EXPECT_TRUE(mask()->isVisible());
    // Looking one frame early and then on the exact frame catches a fade that is too short as well
    // as one that is too long.
    frames(fade.inFrames - 1);
    EXPECT_LT(mask()->opacity(), fade.alpha);
    frames(1);
    EXPECT_EQ(mask()->opacity(), fade.alpha);

    stack()->popDialog();
    frames(fade.outFrames - 1);
    EXPECT_TRUE(mask()->isVisible());
    frames(1);
    EXPECT_FALSE(mask()->isVisible());
}

// The configured 0.5 s and 0.1 s make 30 and 6 frames. An alpha of 300 is capped at 255, and the
// times left out of that file keep their built-in 12 and 36 frames.
INSTANTIATE_TEST_SUITE_P(
    Configs, GameBaseSceneFadeTest,
    testing::Values(FadeCase{"BuiltIn", std::nullopt, 12, 150, 36},
                    FadeCase{
                        "Configured",
                        R"({"backFadeInTime": 0.5, "backFadeOutTime": 0.1, "backFadeAlpha": 200})",
                        30, 200, 6},
                    FadeCase{"AlphaAboveAByteIsOpaque", R"({"backFadeAlpha": 300})", 12, 255, 36}),
    [](const auto& test) { return std::string(test.param.name); });

// The old top loses input before the new one gets it, and OnPushStack comes last. A pop runs the
// other way: the leaving dialog loses input and gets OnPopStack, then the one below regains input
// and gets OnResumeTop. The last pop has nobody to resume.
TEST_F(GameBaseSceneTest, PushAndPopRunTheHooksInStackOrderWithTheWindowSound) {
    push("A.ccbi");
    frames(2);  // past the sound's interval
    push("B.ccbi");
    stack()->popDialog();
    stack()->popDialog();

    EXPECT_EQ(journal(),
              (Journal{"A.ccbi AfterCreate", "A.ccbi OnLoad", "A.ccbi OnEnableInput 1",
                       "A.ccbi OnPushStack", "B.ccbi AfterCreate", "B.ccbi OnLoad",
                       "A.ccbi OnEnableInput 0", "B.ccbi OnEnableInput 1", "B.ccbi OnPushStack",
                       "B.ccbi OnEnableInput 0", "B.ccbi OnPopStack", "A.ccbi OnEnableInput 1",
                       "A.ccbi OnResumeTop", "A.ccbi OnEnableInput 0", "A.ccbi OnPopStack"}));
    EXPECT_EQ(windowSounds(), 2);
}

// The dialogs' own automatic step closes them, top first.
TEST_F(GameBaseSceneTest, TheAutomaticPlayStepGoesToTheTopDialogOnly) {
    // With an empty stack there is nothing to step, and the call says so with false.
    EXPECT_FALSE(stack()->autoTestTopDialog());
    RecordingDialog* a = push("A.ccbi");
    push("B.ccbi");
    // "Appear" lasts 0.5 s, which is 30 frames, so 31 are surely past it.
    frames(31);  // past "Appear"

    EXPECT_TRUE(stack()->autoTestTopDialog());
    // The dialog has left the stack as soon as the call returns, without another frame.
    EXPECT_EQ(stack()->getTopDialog(), a);
    EXPECT_TRUE(stack()->autoTestTopDialog());
    EXPECT_EQ(stack()->getTopDialog(), nullptr);
    EXPECT_FALSE(stack()->autoTestTopDialog());
}

TEST_F(GameBaseSceneTest, PushingAStackedDialogAgainChangesNothing) {
    RecordingDialog* a = push("A.ccbi");
    frames(2);  // past the sound's interval
    RecordingDialog* b = push("B.ccbi");
    journal().clear();

    // Tries the top dialog as well as the one buried under it, as neither may move, sound or run a
    // hook.
    for (RecordingDialog* again : {b, a}) {
        // Without this wait the sound's interval could swallow a wrongly repeated sound and hide
        // it.
        frames(2);
        stack()->pushDialog(again);
        EXPECT_EQ(windowSounds(), 2);
        EXPECT_TRUE(journal().empty()) << again->GetFileName();
        EXPECT_EQ(a->zOrder(), 1001);
        EXPECT_EQ(b->zOrder(), 1003);
        EXPECT_EQ(mask()->zOrder(), 1002);
    }
    EXPECT_EQ(stack()->popDialog(), b);
    EXPECT_EQ(stack()->popDialog(), a);
    // Two dialogs and then null: neither was entered twice.
    EXPECT_EQ(stack()->popDialog(), nullptr);
}

TEST_F(GameBaseSceneTest, LoadingAgainReusesTheCachedDialogUnderTheNewParent) {
    RecordingDialog* first = dialog(stack()->loadFromFile("A.ccbi"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), stack()->getRootNode());
    EXPECT_EQ(stack()->findCachedDialog("A.ccbi"), first);
    // Loading alone caches the dialog and shows it under the root, but does not stack it.
    EXPECT_FALSE(stack()->isInActiveStack(first));
    // Lets "Appear" finish at scale 1, so that a smaller scale later proves a restart.
    frames(30);
    EXPECT_FLOAT_EQ(first->scaleX(), 1.0f);

    engine::Node* holder = engine::Node::create();
    stack()->getRootNode()->addChild(holder, 5);
    first->setZOrder(7);
    // Starts capturing after the first load, whose "begin read" would otherwise be found below.
    LogCapture log;
    KQCCBDialog* second = stack()->loadFromFile("A.ccbi", holder);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->parent(), holder);
    EXPECT_EQ(second->zOrder(), 7) << "re-parenting keeps the dialog's z order";
    EXPECT_FALSE(log.contains("begin read")) << "a cached dialog is not read again";
    frames(1);
    EXPECT_LT(second->scaleX(), 1.0f) << "the auto-play timeline runs again";
    // AfterCreate belongs to the creation and runs once, while OnLoad runs again for the cached
    // dialog.
    EXPECT_EQ(journal(), (Journal{"A.ccbi AfterCreate", "A.ccbi OnLoad", "A.ccbi OnLoad"}));
}

TEST_F(GameBaseSceneTest, ReadingAFileLogsItsBeginAndEnd) {
    LogCapture log;
    stack()->loadFromFile("B.ccbi");
    EXPECT_TRUE(log.contains("begin read B.ccbi"));
    EXPECT_TRUE(log.contains("end read B.ccbi"));
}

// A path whose load must fail, with the text to write there first, if any.
struct BadFile {
    const char* name;
    const char* path;
    std::optional<std::string> text;  // none: the file is missing
};

class GameBaseSceneBadFileTest : public GameBaseSceneTest,
                                 public testing::WithParamInterface<BadFile> {};

TEST_P(GameBaseSceneBadFileTest, AFileThatYieldsNoDialogIsFatalAndNamed) {
    const BadFile& bad = GetParam();
    if (bad.text) {
        sceneFile(bad.path, *bad.text);
    }
    EXPECT_FATAL(stack()->loadFromFile(bad.path), "error loading target layer");
    // The death test runs its load in a child process, so this one starts from the same state as
    // the parent.
    EXPECT_DEATH(
        stack()->loadFromFile(bad.path),
        testing_support::LiteralPattern(std::string("Assertion failed: path:") + bad.path));
}

// Three ways to get no dialog: no file, JSON that breaks off, and a well-formed scene whose root
// is a plain "Layer" and not a KQCCBDialog.
INSTANTIATE_TEST_SUITE_P(Files, GameBaseSceneBadFileTest,
                         testing::Values(BadFile{"Missing", "Missing.ccbi", std::nullopt},
                                         BadFile{"NotJson", "Broken.ccbi", "{\"format\": "},
                                         BadFile{"PlainLayer", "Plain.ccbi", DialogScene("Layer")}),
                         [](const auto& test) { return std::string(test.param.name); });

// A map layer of the game scene, as the runtime hands it.
class MapLayer : public engine::Layer, public KQWorldMapLayerBase {
public:
    static MapLayer* create() { return initialised(new MapLayer); }
    void showObstacleLevelReady() override {}
    void Hide() override {}
    void Show() override {}
    void EnterWorldMap(int32_t, bool, bool) override {}
    void UpdateAvatars() override {}
    void AutoTest() override {}
    void AddDelayCallback(std::function<void()>) override {}
};

TEST_F(GameBaseSceneTest, PopupsOpenBesideTheTopDialogOnlyWhereTheTutorialAllows) {
    engine::Node* holder = engine::Node::create();
    stack()->getRootNode()->addChild(holder);
    // A holder of its own, not the root, shows that a popup takes its parent from the top dialog.
    push("A.ccbi", holder);

    m_pIntro->popupAllowed = false;
    {
        LogCapture log;
        EXPECT_EQ(stack()->tryPopup("B.ccbi"), nullptr);
        // The refusal comes before any reading, so nothing is logged or cached.
        EXPECT_FALSE(log.contains("begin read"));
        EXPECT_EQ(stack()->findCachedDialog("B.ccbi"), nullptr);
    }

    m_pIntro->popupAllowed = true;
    KQCCBDialog* b = stack()->tryPopup("B.ccbi");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parent(), holder);
    // An allowed popup is also pushed, not merely loaded.
    EXPECT_EQ(stack()->getTopDialog(), b);

    MapLayer* map = MapLayer::create();
    // This node sits between root and map, so the parent expected below differs from both the root
    // and A's holder.
    engine::Node* mapHolder = engine::Node::create();
    mapHolder->addChild(map);
    stack()->getRootNode()->addChild(mapHolder);
    stack()->pushDialogInParentOf("C.ccbi", map);
    EXPECT_EQ(stack()->getTopDialog()->parent(), mapHolder);
}

TEST_F(GameBaseSceneTest, TheSceneIsCurrentWhileEnteredAndLeavingDetachesEveryDialog) {
    EXPECT_EQ(m_pRuntime->runtime->currentScene, stack());
    RecordingDialog* a = push("A.ccbi");
    RecordingDialog* b = dialog(stack()->loadFromFile("B.ccbi"));
    // These references keep both dialogs alive past leave(), so they can still be examined. One is
    // stacked and the other just cached, covering both kinds.
    const engine::Rc<RecordingDialog> keepA(a);
    const engine::Rc<RecordingDialog> keepB(b);
    journal().clear();

    leave();
    EXPECT_EQ(m_pRuntime->runtime->currentScene, nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    // The one reference left is keepA's own.
    EXPECT_EQ(a->retainCount(), 1u) << "the cache let go of its dialogs";
    EXPECT_EQ(stack()->findCachedDialog("A.ccbi"), nullptr);
    EXPECT_EQ(stack()->getTopDialog(), nullptr);
    EXPECT_EQ(stack()->getRootNode(), nullptr);
    EXPECT_TRUE(journal().empty()) << "no hooks run when the scene shuts down";
    // After the shutdown a popup is refused with null, while a direct load is fatal.
    EXPECT_EQ(stack()->tryPopup("C.ccbi"), nullptr);
    EXPECT_FATAL(stack()->loadFromFile("C.ccbi"), "a dialog was loaded into a finalised scene");
}

TEST_F(GameBaseSceneTest, VisitsReachEveryCachedDialogInTheOrderOfCaching) {
    // B goes in before A, so the order of caching differs from that of the names. It is also the
    // only one stacked, showing that visits are not limited to the stack.
    push("B.ccbi");
    stack()->loadFromFile("A.ccbi");
    stack()->loadFromFile("C.ccbi");
    // Removing C and loading it again must leave a single entry, at the end.
    stack()->removeCachedDialog("C.ccbi");
    stack()->loadFromFile("C.ccbi");
    journal().clear();

    // The member pointer names the base method, but the call is virtual and reaches the recording
    // override.
    stack()->visitAllCcbDialog(&KQCCBDialog::OnFriendChanged);
    EXPECT_EQ(journal(), (Journal{"B.ccbi OnFriendChanged", "A.ccbi OnFriendChanged",
                                  "C.ccbi OnFriendChanged"}));
}

}  // namespace
