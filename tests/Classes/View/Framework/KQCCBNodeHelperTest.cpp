/*
 * Checks how a dialog's node helper binds named nodes and turns the callback names of timelines
 * into actions. While a scene is read, OnVar collects its named members; when a timeline runs,
 * OnCallback splits a name at its colon, checks the command and returns a closure that does the
 * work when called. A test either calls run(), which does both steps at once, or plays a timeline
 * and lets frames pass. Faults in a command or a name end the program with a message, so those
 * tests expect the process to die.
 */
#include "Classes/View/Framework/KQCCBNodeHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogStage.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/TimelineManager.h"
#include "engine/text/SystemFontLabel.h"
#include "support/Fatal.h"

namespace {

using engine::ParticleSystem;
using engine::Point;

// A dialog with a label, a star of its own file with the timeline "Shine", an anchor at
// (40, 60) in a holder at (10, 20) scaled by 2, and timelines driving the commands.
constexpr const char* kStar = R"({"format": "scene/1",
  "timelines": [{"name": "Shine", "duration": 0.05}],
  "root": {"class": "Node", "kind": "node"}})";

// The particle system is an unnamed child with a duration of 0.3, unlike the 0.5 and -1 of the
// dialog's own systems, so a spawned one can be told from those.
constexpr const char* kFx = R"({"format": "scene/1",
  "root": {"class": "Node", "kind": "node", "children": [
    {"class": "ParticleSystem", "kind": "node", "props": {"duration": 0.3}}]}})";

// There is no auto-play, so nothing runs until a test starts a timeline by name. In "Twice",
// "onClose" has no colon and "a:m_pStar" has no timeline to play: the first makes no closure, the
// second does.
constexpr const char* kHelperDialog = R"({"format": "scene/1",
  "timelines": [
    {"name": "Twice", "duration": 0.1, "callbacks": [
      {"time": 0, "name": "a:m_pStar,Shine", "target": "root"},
      {"time": 0.1, "name": "onClose", "target": "root"},
      {"time": 0.1, "name": "a:m_pStar", "target": "root"}]},
    {"name": "Chorus", "duration": 0.05, "callbacks": [
      {"time": 0, "name": "sound:star", "target": "root"},
      {"time": 0, "name": "sound:star", "target": "root"},
      {"time": 0.01, "name": "sound:star", "target": "root"}]},
    {"name": "Sounds", "duration": 0.05, "sounds": [
      {"time": 0, "file": "sound/star.mp3"},
      {"time": 0, "file": "sound/unlisted.mp3"}]}
  ],
  "root": {"class": "RecordingDialog", "kind": "layer", "children": [
    {"class": "SystemFontLabel", "kind": "systemFontLabel",
     "member": {"name": "m_pTitle", "target": "root"}, "props": {"text": "Title"}},
    {"class": "SubFile", "kind": "subFile", "file": "Star.ccbi",
     "member": {"name": "m_pStar", "target": "root"}},
    {"class": "Node", "kind": "node", "props": {"position": [10, 20], "scale": 2},
     "member": {"name": "m_pHolder", "target": "root"}, "children": [
       {"class": "Node", "kind": "node", "props": {"position": [40, 60]},
        "member": {"name": "m_pAnchor", "target": "root"}}]},
    {"class": "ParticleSystem", "kind": "node", "props": {"duration": 0.5},
     "member": {"name": "m_pFinite", "target": "root"}},
    {"class": "ParticleSystem", "kind": "node", "props": {"duration": -1},
     "member": {"name": "m_pEndless", "target": "root"}}
  ]}})";

class KQCCBNodeHelperTest : public view_testing::DialogStage {
protected:
    // Star.ccbi is written before the dialog is loaded, because Helper.ccbi pulls it in as a
    // sub-file.
    void SetUp() override {
        DialogStage::SetUp();
        sceneFile("Star.ccbi", kStar);
        sceneFile("gfx/fx.ccbi", kFx);
        sceneFile("Helper.ccbi", kHelperDialog);
        m_pDialog = load("Helper.ccbi");
        ASSERT_NE(m_pDialog, nullptr);
    }

    KQCCBNodeHelper& helper() { return m_pDialog->GetNodeHelper(); }
    // Runs the command at once, as a keyframe would.
    void run(const std::string& command) {
        // OnCallback only looks up and checks the command; nothing moves until the returned
        // function is called with the node.
        const engine::TimelineCallback callback = helper().OnCallback(command);
        ASSERT_TRUE(callback.fn) << command;
        callback.fn(m_pDialog);
    }
    // Looks at direct children only, so it tells a system spawned in this very node from one
    // spawned deeper down.
    std::vector<ParticleSystem*> spawnedIn(engine::Node* parent) const {
        std::vector<ParticleSystem*> found;
        for (engine::Node* child : parent->children()) {
            if (auto* system = dynamic_cast<ParticleSystem*>(child)) {
                found.push_back(system);
            }
        }
        return found;
    }

    // Not owned by the test: the dialog lives as long as its parent or the dialog cache holds it.
    KQCCBDialog* m_pDialog = nullptr;
};

// Nesting makes no difference, since m_pAnchor lies inside m_pHolder and is still bound to the
// root. A missing name gives null from TryGetVar, and a member of another class gives null from
// GetVarAs.
TEST_F(KQCCBNodeHelperTest, BindsEveryNamedMemberOfTheFile) {
    for (const char* name : {"m_pTitle", "m_pStar", "m_pHolder", "m_pAnchor", "m_pFinite"}) {
        EXPECT_TRUE(helper().VarExists(name)) << name;
    }
    EXPECT_FALSE(helper().VarExists("m_pNone"));
    EXPECT_EQ(helper().TryGetVar("m_pNone"), nullptr);
    EXPECT_NE(helper().GetVarAs<engine::SystemFontLabel>("m_pTitle"), nullptr);
    EXPECT_EQ(helper().GetVarAs<ParticleSystem>("m_pTitle"), nullptr);
    // This is the position within the holder; the holder's own place and scale are not in it.
    EXPECT_EQ(helper().GetVar("m_pAnchor")->position(), (Point{40, 60}));
}

// Unnamed nodes are passed over, so two of them do not clash as two members of the same real name
// would.
TEST_F(KQCCBNodeHelperTest, AnEmptyNameIsNoMember) {
    helper().OnVar("", engine::Node::create());
    helper().OnVar("", engine::Node::create());
    EXPECT_FALSE(helper().VarExists(""));
}

// Loading leaves a system with a finite duration stopped and hidden until a command asks for it,
// while one with the duration -1 runs from the start.
TEST_F(KQCCBNodeHelperTest, FiniteParticlesWaitForTheirCommandAndEndlessOnesRun) {
    auto* finite = helper().GetVarAs<ParticleSystem>("m_pFinite");
    auto* endless = helper().GetVarAs<ParticleSystem>("m_pEndless");
    EXPECT_FALSE(finite->isActive());
    EXPECT_FALSE(finite->isVisible());
    EXPECT_TRUE(endless->isActive());
    EXPECT_TRUE(endless->isVisible());

    // The empty item between the two commas is skipped and not taken for a missing member, and
    // starting a system that already runs does no harm.
    run("p:m_pFinite,,m_pEndless");
    EXPECT_TRUE(finite->isActive());
    EXPECT_TRUE(finite->isVisible());
    EXPECT_TRUE(endless->isActive());

    // Hidden first, to show that "sp:" stops the system and yet makes it visible.
    finite->setVisible(false);
    run("sp:m_pFinite");
    EXPECT_FALSE(finite->isActive());
    EXPECT_TRUE(finite->isVisible());
}

// A member that is no label and a name that is not bound are both passed over in silence, unlike
// in commands, where an unknown name is fatal.
TEST_F(KQCCBNodeHelperTest, SetsTheTextOfLabelMembersOnly) {
    helper().SetLabelText("m_pTitle", "Level 3");
    helper().SetLabelText("m_pAnchor", "ignored");
    helper().SetLabelText("m_pNone", "ignored");
    EXPECT_EQ(helper().GetVarAs<engine::SystemFontLabel>("m_pTitle")->string(), "Level 3");
}

// The colon is what makes a command, so even "sound" without one gives an empty function. Such
// names are left to the dialog class and add nothing to the closure count.
TEST_F(KQCCBNodeHelperTest, ANameWithoutAColonIsNoCommand) {
    for (const char* name : {"onClose", "", "sound"}) {
        EXPECT_FALSE(helper().OnCallback(name).fn) << name;
    }
    EXPECT_EQ(helper().GetClosureCount(), 0u);
}

TEST_F(KQCCBNodeHelperTest, AnimCommandPlaysTheTimelineOfTheNamedNodesFile) {
    auto* star = dynamic_cast<engine::TimelineManager*>(helper().GetVar("m_pStar")->userObject());
    ASSERT_NE(star, nullptr);
    struct Case {
        const char* command;
        const char* running;
    };
    const Case cases[] = {
        {"a:m_pStar,Shine", "Shine"},
        {"a:m_pStar,Shine,ignored", "Shine"},
        {"a:m_pStar", ""},          // one item: nothing to play
        {"a:m_pStar,Missing", ""},  // no such timeline: skipped
    };
    for (const Case& c : cases) {
        // Stops what the previous case started, or the two cases that play nothing would still
        // find Shine running.
        star->stop();
        run(c.command);
        EXPECT_EQ(star->runningName(), c.running) << c.command;
    }
}

// Each run resolves every callback keyframe again; the closures stay with the helper.
TEST_F(KQCCBNodeHelperTest, ClosuresAccumulateOverRepeatedRuns) {
    auto* star = dynamic_cast<engine::TimelineManager*>(helper().GetVar("m_pStar")->userObject());
    for (int run = 0; run < 10; ++run) {
        m_pDialog->PlayAnimation("Twice");
        // 7 frames are 0.117 s, enough to pass the end of "Twice" at 0.1 s together with its last
        // callbacks.
        frames(7);
        EXPECT_EQ(m_pDialog->GetAnimManager()->lastCompletedName(), "Twice");
    }
    // Each run adds two closures, one for each "a:" entry, and "onClose" adds none: 10 x 2 = 20.
    EXPECT_EQ(helper().GetClosureCount(), 20u);
    EXPECT_EQ(star->lastCompletedName(), "Shine");
}

// The three keyframes lie at 0, 0 and 0.01 s, all within the 0.02 s limit, so one sound is heard.
// The next run starts 4 frames, or 0.067 s, later and sounds again.
TEST_F(KQCCBNodeHelperTest, SoundCommandPlaysAtMostOnceInTwoHundredthsOfASecond) {
    m_pDialog->PlayAnimation("Chorus");
    frames(4);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{soundFile("star")});
    m_pDialog->PlayAnimation("Chorus");
    frames(1);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{soundFile("star"), soundFile("star")}));
}

// A keyframe's file is looked up in the sound table first; a file that is not listed is played by
// its own path. Both are due in the same frame and both are heard.
TEST_F(KQCCBNodeHelperTest, SoundKeyframesPlayTheTableSoundElseTheFileItself) {
    m_pDialog->PlayAnimation("Sounds");
    frames(1);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{soundFile("star"), "sound/unlisted.mp3"}));
}

// The text after the colon is passed on whole, while the other commands with several items split
// theirs at the commas.
TEST_F(KQCCBNodeHelperTest, IntroCommandTellsTheTutorialsTheWholeArgument) {
    run("intro:shop,daily");
    EXPECT_EQ(m_pIntro->heard, std::vector<std::string>{"OnDialogShow shop,daily"});
}

// The commands differ in the parent they use: "pf:" the named node's parent, "pp:" the dialog's
// parent and "pw:" the scene.
TEST_F(KQCCBNodeHelperTest, ParticleFileCommandsSpawnInTheirPlaces) {
    engine::Node* holder = helper().GetVar("m_pHolder");
    // Items go in pairs of file and member. The third has no member after it and spawns nothing,
    // hence a single system in the holder.
    run("pf:gfx/fx.ccbi,m_pAnchor,gfx/fx.ccbi");
    const std::vector<ParticleSystem*> inHolder = spawnedIn(holder);
    ASSERT_EQ(inHolder.size(), 1u);
    EXPECT_EQ(inHolder[0]->position(), (Point{40, 60}));
    EXPECT_EQ(inHolder[0]->zOrder(), 500);
    EXPECT_TRUE(inHolder[0]->removesWhenDone());
    EXPECT_FLOAT_EQ(inHolder[0]->duration(), 0.3f);

    // Moved away from the origin so that the two commands below can be told apart. "pp:" uses the
    // anchor's own (40, 60) and adds neither the holder's place nor this (5, 7).
    m_pDialog->setPosition({5, 7});
    run("pp:gfx/fx.ccbi,m_pAnchor");
    // The owner's parent is the scene's root node, at the origin.
    const std::vector<ParticleSystem*> inScene = spawnedIn(m_pStack->getRootNode());
    ASSERT_EQ(inScene.size(), 1u);
    EXPECT_EQ(inScene[0]->position(), (Point{40, 60}));

    run("pw:gfx/fx.ccbi,m_pAnchor");
    const std::vector<ParticleSystem*> inWorld = spawnedIn(m_pScene);
    ASSERT_EQ(inWorld.size(), 1u);
    // Within the dialog the anchor lies at 10 + 2 x 40 = 90 and 20 + 2 x 60 = 140; the dialog's
    // own place comes on top. The scene has no share in the holder's scale, so the system has to
    // take the 2 over itself.
    const engine::Point world = helper().GetVar("m_pAnchor")->toWorld({0, 0});
    EXPECT_EQ(inWorld[0]->position(), world);
    EXPECT_FLOAT_EQ(inWorld[0]->scaleX(), 2);
    EXPECT_FLOAT_EQ(inWorld[0]->scaleY(), 2);
}

TEST_F(KQCCBNodeHelperTest, ParentCommandWithoutAParentSpawnsNothing) {
    // Keeps the dialog alive while it has no parent, until it is put back at the end of the test.
    const engine::Rc<KQCCBDialog> kept(m_pDialog);
    m_pDialog->removeFromParent(false);
    run("pp:gfx/fx.ccbi,m_pAnchor");
    // Without a parent the command does nothing; it does not fall back to the scene.
    EXPECT_TRUE(spawnedIn(m_pScene).empty());
    m_pScene->addChild(m_pDialog);
}

// Faults of the game's own files: each message names the file and the entry.
TEST_F(KQCCBNodeHelperTest, BadCommandsAreFatalNamingFileAndEntry) {
    struct Case {
        const char* command;
        const char* message;
    };
    // A list is checked to its end: "p:m_pFinite,m_pNone" is fatal for its second name although
    // the first is a valid system.
    const Case cases[] = {
        {"zz:m_pTitle", "unknown command in callback \"zz:m_pTitle\" in \"Helper.ccbi\""},
        {"a:m_pNone,Shine", "miss var \"m_pNone\" in \"Helper.ccbi\""},
        {"p:m_pFinite,m_pNone", "miss var \"m_pNone\" in \"Helper.ccbi\""},
        {"p:m_pTitle", "empty particle: \"m_pTitle\" is no particle system in \"Helper.ccbi\""},
        {"sp:m_pAnchor", "empty particle: \"m_pAnchor\" is no particle system in \"Helper.ccbi\""},
        {"pf:gfx/fx.ccbi,m_pNone", "miss var \"m_pNone\" in \"Helper.ccbi\""},
    };
    for (const Case& c : cases) {
        // Only OnCallback is run here, so a bad command already fails while it is resolved and not
        // when its closure would be called.
        EXPECT_FATAL(helper().OnCallback(c.command), c.message) << c.command;
    }
    // The same faults also print an assertion line holding the whole command or the member's name;
    // a death test runs in a child process and searches its error output for this text.
    EXPECT_DEATH(helper().OnCallback("zz:x"), "Assertion failed: szName:zz:x");
    EXPECT_DEATH(helper().OnCallback("p:m_pTitle"), "Assertion failed: strName:m_pTitle");
    EXPECT_FATAL(helper().GetVar("m_pNone"), "miss var \"m_pNone\" in \"Helper.ccbi\"");
}

// The message gives the path of the second node, "root.children[1]", counted from 0, so the entry
// can be found in the file.
TEST_F(KQCCBNodeHelperTest, ASecondMemberOfTheSameNameIsFatalNamingTheEntry) {
    sceneFile("Twice.ccbi", R"({"format": "scene/1",
      "root": {"class": "KQCCBDialog", "kind": "layer", "children": [
        {"class": "SystemFontLabel", "kind": "systemFontLabel",
         "member": {"name": "m_pTitle", "target": "root"}},
        {"class": "SystemFontLabel", "kind": "systemFontLabel",
         "member": {"name": "m_pTitle", "target": "root"}}]}})");
    EXPECT_FATAL(load("Twice.ccbi"),
                 "duplicate var name \"m_pTitle\" in scene file \"Twice.ccbi\" entry "
                 "root.children[1]");
}

}  // namespace
