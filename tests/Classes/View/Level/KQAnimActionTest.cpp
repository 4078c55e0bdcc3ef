/*
 * Runs short JSON action scripts against a stage and checks what they do to a node. A test stores
 * scripts as assets, puts variables, nodes or callbacks in a KQAnimActionHelper's data frame or in
 * the runtime's base frame, has the helper create the action, applies it and steps frames before
 * reading the node. Expressions look names up through a stack of frames, where a higher frame
 * hides a lower one. The runtime is a single shared instance that also keeps loaded scripts, so
 * the fixture resets it before a test. Faulty scripts are checked by the message they end with.
 */
#include "Classes/View/Level/KQAnimAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "Classes/View/Framework/KQNodeClassLoaders.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQAnimActionHelper.h"
#include "Classes/View/Level/KQAnimActionParameter.h"
#include "Classes/View/Level/KQAnimActionRuntime.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "engine/JsonText.h"
#include "engine/actions/Delay.h"
#include "engine/nodes/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/SceneReader.h"
#include "support/Engine/StageFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// A printf format that defaultLine fills with the variable's name. The tests search the log for
// the finished text, so it has to match the logged wording exactly.
constexpr const char* kDefaultLine =
    "float KQAnimActionRuntime::GetVar(const char*) const var:%s use default value 0";

class KQAnimActionTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The runtime outlives a single test. TheBaseFrameHoldsTheBoardGeometry compares the whole
        // variable map, so a base variable left by another test, such as v or cell, would make it
        // fail.
        runtime().ResetForTests();
        m_node = engine::Node::create();
        scene()->addChild(m_node);
    }

    void TearDown() override {
        // As a member, the helper would otherwise be destroyed after the stage is torn down.
        // Assigning an empty one drops what it holds while the stage still exists.
        m_helper = KQAnimActionHelper();
        StageFixture::TearDown();
    }

    static KQAnimActionRuntime& runtime() { return KQAnimActionRuntime::GetInstance(); }

    // The name given here, without folder or extension, is the one LoadAction, AddAction and a
    // script's "ref" use. Rewriting a name that has already been loaded does not change the loaded
    // script.
    void script(const std::string& name, const std::string& text) const {
        asset("actions/" + name + ".json", text);
    }

    // Creates the script through the helper and runs it on the node for the frames.
    void play(const std::string& name, int frameCount) {
        // Parameters are read while the action is created, so the variables, nodes and callbacks a
        // script names must be set before play is called.
        m_helper.AddAction(name);
        m_helper.Apply(m_node);
        frames(frameCount);
    }

    static std::string defaultLine(const std::string& name) {
        // The fixed text takes 77 characters, so names of up to 122 characters fit beside the
        // terminator; snprintf would cut a longer one and the log search would then miss.
        char line[200];
        std::snprintf(line, sizeof line, kDefaultLine, name.c_str());
        return line;
    }

    engine::Node* m_node = nullptr;
    KQAnimActionHelper m_helper;
};

// "delay" sorts before "moveto" although it is written second, so the script becomes a Delay of
// 0.5 s. The move never happens: after 40 frames, longer than the delay, the node is still at the
// origin.
TEST_F(KQAnimActionTest, TheTypeIsTheFirstTypeNameInByteOrder) {
    script("both", R"({"moveto": [100, 100], "delay": [], "duration": 0.5})");
    engine::Action* action = m_helper.AddAction("both");
    EXPECT_NE(dynamic_cast<engine::Delay*>(action), nullptr);
    EXPECT_FLOAT_EQ(action->duration(), 0.5f);
    m_helper.Apply(m_node);
    frames(40);
    EXPECT_EQ(m_node->position(), (engine::Point{0, 0}));
}

TEST_F(KQAnimActionTest, LocalVariablesAreEvaluatedInNameOrderAndStayInTheHelpersFrame) {
    // With a = 1 at the start, the order is a = 1 + 1 = 2, b = 2 * 10 = 20, c = 0 because d is not
    // yet set, then d = 5. The order in the text plays no part.
    script("vars", R"({"var": {"b": "$a * 10", "a": "$a + 1", "c": "$d", "d": 5},
                       "position": ["$a", "$b"]})");
    script("later", R"({"position": ["$c", "$d"]})");
    m_helper.GetData()->SetVar("a", 1);
    LogCapture capture;
    play("vars", 1);
    // b sees the new a; c reads d before d is set.
    EXPECT_EQ(m_node->position(), (engine::Point{2, 20}));
    EXPECT_TRUE(capture.contains(defaultLine("d")));
    EXPECT_FLOAT_EQ(m_helper.GetData()->GetVar("c"), 0);
    KQAnimActionHelper next;
    next.GetData()->SetVar("c", 0);
    // The second script declares no variables. It reads c = 0 and d = 5 left in this helper's
    // frame by the first, which puts the node at (0, 5).
    m_helper.AddAction("later");
    m_helper.Apply(m_node);
    frames(1);
    EXPECT_EQ(m_node->position(), (engine::Point{0, 5}));
}

TEST_F(KQAnimActionTest, ScalesAreMultipliedByTheObjectScaleOfTheirAxis) {
    runtime().GetBaseFrame()->SetVar("orgScaleX", 1.5f);
    runtime().GetBaseFrame()->SetVar("orgScaleY", 2.0f);
    struct Case {
        const char* body;
        engine::Point start;
        engine::Point expected;
    };
    const Case cases[] = {
        {R"({"scale": [1]})", {1, 1}, {1.5f, 1.5f}},
        {R"({"scale": [1, 2]})", {1, 1}, {1.5f, 4}},
        {R"({"scaleto": [2], "duration": 0.1})", {1, 1}, {3, 3}},
        {R"({"scaleto": [1, 1], "duration": 0.1})", {1, 1}, {1.5f, 2}},
        {R"({"scaleby": [1], "duration": 0.1})", {2, 3}, {3, 4.5f}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string name = "scale" + std::to_string(index++);
        script(name, c.body);
        // The node is shared by the cases, so its scale is set again before each one; "scaleby"
        // depends on the start value.
        m_node->setScale(c.start.x, c.start.y);
        KQAnimActionHelper helper;
        helper.AddAction(name);
        helper.Apply(m_node);
        // Ten frames outlast the 0.1 s actions, which need six, so the final scale is what gets
        // compared.
        frames(10);
        EXPECT_FLOAT_EQ(m_node->scaleX(), c.expected.x);
        EXPECT_FLOAT_EQ(m_node->scaleY(), c.expected.y);
    }
}

// The condition is cut to an integer before it is tested: 0.9 becomes 0 and takes the else part,
// while -1 is not zero and takes the then part.
TEST_F(KQAnimActionTest, IfTakesThenForANonZeroIntegerPartElseTheElseOrNothing) {
    script("branch", R"({"if": ["$c"], "then": {"position": [1, 1]},
                         "else": {"position": [2, 2]}})");
    script("onlythen", R"({"if": ["$c"], "then": {"position": [1, 1]}})");
    struct Case {
        const char* name;
        float condition;
        engine::Point expected;
    };
    const Case cases[] = {
        {"branch", 1, {1, 1}},   {"branch", 0.9f, {2, 2}},   {"branch", -1, {1, 1}},
        {"onlythen", 2, {1, 1}}, {"onlythen", 0.9f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.condition));
        // Starting from the origin lets an unchanged position show that no branch ran.
        m_node->setPosition({0, 0});
        KQAnimActionHelper helper;
        helper.GetData()->SetVar("c", c.condition);
        engine::Action* action = helper.AddAction(c.name);
        helper.Apply(m_node);
        frames(1);
        EXPECT_EQ(m_node->position(), c.expected);
        // The condition is published as the variable "if".
        EXPECT_FLOAT_EQ(helper.GetData()->GetVar("if"), c.condition);
        // Neither branch places the node at the origin, so this expected value marks the case with
        // a zero condition and no else part. The result is then a KQDoNothing, not a null action.
        if (c.expected == engine::Point{0, 0}) {
            EXPECT_NE(dynamic_cast<KQDoNothing*>(action), nullptr);
        }
    }
}

// The variable is stored as "anim" and read as "#anim". Its value picks the timeline, and the wait
// lasts as long as that timeline, 0.5 s.
TEST_F(KQAnimActionTest, AHashNameIsTheStringVariableOfThatName) {
    asset("Panel.ccbi", R"({"format": "scene/1",
      "timelines": [{"name": "Shine", "duration": 0.5}],
      "root": {"class": "Node", "kind": "node"}})");
    engine::SceneReader reader;
    engine::Node* panel = reader.readFile("Panel.ccbi", nullptr, {});
    ASSERT_NE(panel, nullptr);
    scene()->addChild(panel);
    script("shine", R"({"playCCBAnimWait": ["panel", "#anim"]})");
    m_helper.GetData()->SetNode("panel", panel);
    m_helper.GetData()->SetStringVar("anim", "Shine");
    EXPECT_EQ(m_helper.GetData()->GetStringVar("#anim"), "Shine");
    engine::Action* action = m_helper.AddAction("shine");
    EXPECT_FLOAT_EQ(action->duration(), 0.5f);
    m_helper.Apply(m_node);
    frames(1);
    ASSERT_NE(GetRunningCCBAnimation(panel), nullptr);
    EXPECT_STREQ(GetRunningCCBAnimation(panel), "Shine");

    // This helper has the node but not the string. Unlike a number, which falls back to 0, an
    // absent string variable is fatal when the action is created.
    KQAnimActionHelper missing;
    missing.GetData()->SetNode("panel", panel);
    EXPECT_FATAL(missing.AddAction("shine"), "string var not found");
}

// A timeline name the scene lacks is not fatal. The waiting form gets duration 0, so a sequence
// would go straight on, and the plain form becomes a KQDoNothing.
TEST_F(KQAnimActionTest, AMissingTimelineWaitsNothingAndIsLogged) {
    asset("Panel.ccbi", R"({"format": "scene/1", "root": {"class": "Node", "kind": "node"}})");
    engine::SceneReader reader;
    engine::Node* panel = reader.readFile("Panel.ccbi", nullptr, {});
    script("wait", R"({"playCCBAnimWait": ["panel", "Gone"]})");
    script("play", R"({"playCCBAnim": ["panel", "Gone"]})");
    m_helper.GetData()->SetNode("panel", panel);
    LogCapture capture;
    EXPECT_FLOAT_EQ(m_helper.AddAction("wait")->duration(), 0);
    EXPECT_TRUE(capture.contains("action Gone not found"));
    EXPECT_NE(dynamic_cast<KQDoNothing*>(m_helper.AddAction("play")), nullptr);
}

TEST_F(KQAnimActionTest, AParticleIsPlacedByItsNamedParametersAndJoinsTheNamedNode) {
    // The scene's root names the class KQParticleBounce, which the reader can build only through a
    // registered loader. The registry is shared, so it is purged again at the end of the test.
    RegisterNodeClassLoaders(engine::LoaderRegistry::shared());
    asset("gfx/spark.ccbi", R"({"format": "scene/1",
      "root": {"class": "KQParticleBounce", "kind": "particleSystem"}})");
    // Parameters mix numbers and expressions: "$y" is 20 here, and the z-order 7.9 is cut to 7.
    // The "glow" entry has no check of its own; it must not keep the others from being applied.
    script("spark", R"({"playParticle": ["gfx/spark.ccbi", "layer",
      {"pos": [10, "$y"], "scale": [2, 3], "rotate": 45, "zorder": 7.9, "glow": 1}]})");
    m_helper.GetData()->SetNode("layer", m_node);
    m_helper.GetData()->SetVar("y", 20);
    play("spark", 1);
    ASSERT_EQ(m_node->children().size(), 1u);
    auto* system = dynamic_cast<engine::ParticleSystem*>(m_node->children().front());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->position(), (engine::Point{10, 20}));
    EXPECT_FLOAT_EQ(system->scaleX(), 2);
    EXPECT_FLOAT_EQ(system->scaleY(), 3);
    EXPECT_FLOAT_EQ(system->rotation(), 45);
    EXPECT_EQ(system->zOrder(), 7);
    // The particle system is taken off the node before the particle manager and the loader
    // registry, both shared between tests, are emptied.
    system->removeFromParent();
    KQParticleMan::Clear();
    engine::LoaderRegistry::shared().purge();
}

TEST_F(KQAnimActionTest, AScriptIsReadOnceAndEachCreationIsANewAction) {
    script("once", R"({"moveto": [10, 0], "duration": 0.1})");
    std::shared_ptr<KQAnimAction> first = runtime().LoadAction("once");
    // The asset now says 99, but the script loaded above stays in use: LoadAction returns the same
    // object and the node ends at x = 10.
    script("once", R"({"moveto": [99, 0], "duration": 0.1})");
    EXPECT_EQ(runtime().LoadAction("once"), first);
    engine::Action* a = m_helper.AddAction("once");
    // The parsed script is shared while the action is not, so one script can run several times at
    // once without the runs sharing progress.
    engine::Action* b = m_helper.AddAction("once");
    EXPECT_NE(a, b);
    m_helper.Apply(m_node);
    frames(15);
    EXPECT_FLOAT_EQ(m_node->position().x, 10);
}

TEST_F(KQAnimActionTest, ARefSeesItsParametersInAFrameOfItsOwn) {
    script("inner", R"({"position": ["$x", "$y + $base"]})");
    // The parameters are worked out with the caller's variables: y = 4 * 2 = 8. The inner script
    // then sees x = 3 and y = 8 in its own frame and still reaches base = 100 below it, giving (3,
    // 108).
    script("outer", R"({"ref": ["inner", {"x": 3, "y": "$y * 2"}]})");
    runtime().GetBaseFrame()->SetVar("base", 100);
    m_helper.GetData()->SetVar("y", 4);
    play("outer", 1);
    EXPECT_EQ(m_node->position(), (engine::Point{3, 108}));
    // Only the base frame is left between effects.
    EXPECT_EQ(runtime().GetTopFrame(), runtime().GetBaseFrame());
}

// The cycle runs through a nested child: a refers to b, whose sequence refers back to a. Loading
// follows references, so it is found before any action is created.
TEST_F(KQAnimActionTest, AReferenceCycleIsFatalAtTheFirstLoad) {
    script("a", R"({"ref": ["b"]})");
    script("b", R"({"sequence": [{"ref": ["a"]}]})");
    EXPECT_FATAL(runtime().LoadAction("a"), "circular reference file");
}

TEST_F(KQAnimActionTest, NamesWrittenBackToBackDoNotCompile) {
    script("xy", R"({"position": ["$x$y", 0]})");
    // Each dollar sign is turned into a V, so "$x$y" becomes the single unknown name VxVy. This
    // ends in an assertion, hence EXPECT_DEATH, and the pattern allows line breaks between the
    // assertion text and the parser's error.
    EXPECT_DEATH(runtime().LoadAction("xy"),
                 "Assertion failed: strExprWithoutDollar:VxVy\n(.|\n)*Error: ");
}

TEST_F(KQAnimActionTest, AVariableNoFrameHoldsReadsAsZeroWithALogLineEachEvaluation) {
    auto parameter = KQAnimActionParameter::Create(std::string("$missing+1"), &runtime());
    LogCapture capture;
    EXPECT_FLOAT_EQ(parameter->Eval(), 1);
    EXPECT_FLOAT_EQ(parameter->Eval(), 1);
    int lines = 0;
    for (const auto& line : capture.lines()) {
        // The comparison adds 1 for a matching line and 0 otherwise. Two evaluations must give two
        // lines, so the fallback is not remembered after the first.
        lines += line.text.find(defaultLine("missing")) != std::string::npos;
    }
    EXPECT_EQ(lines, 2);
}

TEST_F(KQAnimActionTest, ExpressionsReadTheTopMostFrameAndTheLibrarysConstants) {
    struct Case {
        const char* expression;
        float expected;
    };
    const Case cases[] = {
        {"$cell / 2 + 1", 65},
        {"$cell*$cell", 16384},
        {"pi", 3.1415927f},
        {"epsilon * 1000000", 1},
        {"$ ", 7},
        {"-$cell", -128},
        {"$hidden", 2},
    };
    runtime().GetBaseFrame()->SetVar("cell", 128);
    runtime().GetBaseFrame()->SetVar("hidden", 1);
    runtime().GetBaseFrame()->SetVar("", 7);
    // The pushed frame holds hidden = 2 above the base frame's 1, so "$hidden" reads 2, while cell
    // = 128 is still found below it: 128 / 2 + 1 = 65.
    runtime().PushDataFrame()->SetVar("hidden", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_FLOAT_EQ(
            KQAnimActionParameter::Create(std::string(c.expression), &runtime())->Eval(),
            c.expected);
    }
    auto twice = std::make_shared<KQAnimActionParameterExprtk>(&runtime());
    twice->Set(std::string("$cell + $cell * $x_1"));
    // A variable used twice takes one slot, so cell and x_1 make two. The underscore and the digit
    // belong to the name.
    EXPECT_EQ(twice->GetSlots().size(), 2u);
    EXPECT_TRUE(std::isinf(KQAnimActionParameter::Create(std::string("inf"), &runtime())->Eval()));
    // Popping the frame uncovers the base value, so hidden reads 1 again.
    runtime().PopDataFrame();
    EXPECT_FLOAT_EQ(runtime().GetVar("hidden"), 1);
}

TEST_F(KQAnimActionTest, EasesShapeIntervalTypesWithTheirRate) {
    script("eased", R"({"moveto": [100, 0], "duration": 1, "ease": "easein", "easerate": 3})");
    script("plain", R"({"moveto": [100, 0], "duration": 1, "ease": "linear"})");
    play("eased", 30);
    // Thirty frames are half of the one-second move. Easing in with rate 3 gives 0.5 cubed = 0.125
    // of the way, or 12.5 of 100; the linear script below reaches 50.
    EXPECT_NEAR(m_node->position().x, 12.5f, 0.01f);
    m_node->setPosition({0, 0});
    KQAnimActionHelper plain;
    plain.AddAction("plain");
    plain.Apply(m_node);
    frames(30);
    EXPECT_NEAR(m_node->position().x, 50, 0.01f);
}

// A duration is a parameter like any other: read from a variable when the action is
// created, and 0 when it comes out below 0 or not a number.
TEST_F(KQAnimActionTest, ADurationReadsItsVariablesWhenTheActionIsCreated) {
    // A wait of 0.1 leaves 0.3 s; a wait of 0.5 gives -0.1, which becomes 0. Not-a-number has to
    // be caught as well, since it fails every ordinary comparison.
    script("timed", R"({"moveto": [100, 0], "duration": "0.4 - $wait"})");
    struct Case {
        float wait;
        float seconds;
    };
    for (const Case& c :
         {Case{0, 0.4f}, Case{0.1f, 0.3f}, Case{0.4f, 0}, Case{0.5f, 0}, Case{NAN, 0}}) {
        SCOPED_TRACE(c.wait);
        KQAnimActionHelper helper;
        helper.GetData()->SetVar("wait", c.wait);
        EXPECT_NEAR(helper.AddAction("timed")->duration(), c.seconds, 1e-6f);
    }
}

TEST_F(KQAnimActionTest, CallbacksGetTheirNamedParametersWithArraysByIndex) {
    // An array parameter is spread over numbered names: "pos" arrives as pos0 = 1 and pos1 = 3 + 1
    // = 4, while the single value n keeps its name.
    script("report", R"({"callback": ["done", {"pos": [1, "$n + 1"], "n": "$n"}]})");
    std::map<std::string, float> got;
    m_helper.GetData()->SetVar("n", 3);
    m_helper.GetData()->SetCallback("done", [&got](const auto& values) { got = values; });
    play("report", 1);
    EXPECT_EQ(got, (std::map<std::string, float>{{"n", 3}, {"pos0", 1}, {"pos1", 4}}));
}

TEST_F(KQAnimActionTest, SequencesAndParallelsRunTheirChildrenInOrderAndTogether) {
    script("seq", R"({"sequence": [{"moveby": [10, 0], "duration": 0.5},
                                   {"parallel": [{"moveby": [0, 10], "duration": 0.5},
                                                 {"rotateto": [90], "duration": 0.25}]},
                                   {"hide": []}]})");
    engine::Action* action = m_helper.AddAction("seq");
    // A sequence adds its children's durations and a parallel takes its longest: 0.5 + max(0.5,
    // 0.25) + 0 for the instant hide = 1.0 s.
    EXPECT_FLOAT_EQ(action->duration(), 1.0f);
    m_helper.Apply(m_node);
    // One frame past the first half second: the sideways move is complete and the hide has not
    // been reached. The second batch of 31 passes the full second in the same way.
    frames(31);
    EXPECT_FLOAT_EQ(m_node->position().x, 10);
    EXPECT_TRUE(m_node->isVisible());
    frames(31);
    EXPECT_EQ(m_node->position(), (engine::Point{10, 10}));
    EXPECT_FLOAT_EQ(m_node->rotation(), 90);
    EXPECT_FALSE(m_node->isVisible());
}

TEST_F(KQAnimActionTest, RemoveSelfCleansUpUnlessItsIntegerPartIsZero) {
    script("keep", R"({"removeSelf": [0.5]})");
    script("clean", R"({"removeSelf": []})");
    for (const char* name : {"keep", "clean"}) {
        SCOPED_TRACE(name);
        engine::Node* child = engine::Node::create();
        scene()->addChild(child);
        // This long delay shows whether cleanup took place: cleanup stops it, while a plain
        // removal leaves it on the node.
        child->runAction(engine::Delay::create(10));
        KQAnimActionHelper helper;
        helper.AddAction(name);
        helper.Apply(child);
        // Removal from the scene could drop the last reference to the child. Holding one here
        // keeps it valid for the checks that follow.
        engine::Rc<engine::Node> held(child);
        frames(1);
        EXPECT_EQ(child->parent(), nullptr);
        // The delay was given no tag, so it is looked up by kNoTag. The argument 0.5 has integer
        // part 0 and keeps it; the empty list cleans up.
        EXPECT_EQ(child->actionByTag(engine::Action::kNoTag) != nullptr,
                  std::string(name) == "keep");
    }
}

// The helper's v = 5 hides the base value 1 while the script's action is created. Afterwards the
// helper's frame is off the stack and the runtime reads 1 again.
TEST_F(KQAnimActionTest, FramesHideLowerValuesOnlyWhileTheyAreOnTheStack) {
    runtime().GetBaseFrame()->SetVar("v", 1);
    script("read", R"({"position": ["$v", 0]})");
    m_helper.GetData()->SetVar("v", 5);
    play("read", 1);
    EXPECT_FLOAT_EQ(m_node->position().x, 5);
    EXPECT_FLOAT_EQ(runtime().GetVar("v"), 1);
    std::map<std::string, float> all;
    // Pushing the helper's frame by hand shows that the combined map follows the same rule as a
    // single read: the upper value, 5, wins.
    runtime().PushDataFrame(m_helper.GetData());
    runtime().GetVarMap(all);
    runtime().PopDataFrame();
    EXPECT_FLOAT_EQ(all.at("v"), 5);
    // With the pushed frame gone, just the base frame is left, and popping that one is fatal.
    EXPECT_FATAL(runtime().PopDataFrame(), "error pop KQAnimActionRuntime data frame");
    runtime().PushDataFrame()->SetVar("up", 1);
    // This second frame lies above the one holding "up", so the next check also shows that a
    // lookup goes on below the top frame.
    runtime().PushDataFrame()->SetStringVar("s", "text");
    EXPECT_TRUE(runtime().ExistsVar("up"));
    EXPECT_EQ(runtime().GetStringVar("#s"), "text");
    {
        LogCapture capture;
        runtime().Dump();
        EXPECT_TRUE(capture.contains("string val: #s text"));
    }
    runtime().ClearFrames();
    EXPECT_FALSE(runtime().ExistsVar("up"));
    EXPECT_EQ(runtime().GetTopFrame(), runtime().GetBaseFrame());
    // Nodes and callbacks have no default, so an unknown name is fatal, whereas an unknown number
    // reads as 0 with a log line.
    EXPECT_FATAL(runtime().GetNode("none"), "node not found");
    EXPECT_FATAL(runtime().GetCallback("none"), "callback not found");
}

// With nothing added there is no combined action, and applying the helper must neither stop the
// action under kEffectActionTag nor reset the node's rotation.
TEST_F(KQAnimActionTest, AnEmptyHelperLeavesTheNodesEffectRunning) {
    engine::Action* running = engine::Delay::create(1);
    running->setTag(kEffectActionTag);
    m_node->runAction(running);
    m_node->setRotation(30);
    KQAnimActionHelper empty;
    EXPECT_EQ(empty.GetCombinedAction(), nullptr);
    empty.Apply(m_node);
    EXPECT_EQ(m_node->actionByTag(kEffectActionTag), running);
    EXPECT_FLOAT_EQ(m_node->rotation(), 30);
}

TEST_F(KQAnimActionTest, TheBaseFrameHoldsTheBoardGeometry) {
    // The sizes depend on one another: 8 cells of 128 make a map of 1024, and a view of 300 over 8
    // cells makes 37.5 per cell.
    runtime().SetBoardVariables();
    const std::map<std::string, float> expected = {
        {"cellHeight", 128},      {"cellMapSize", 8},    {"cellViewHeight", 37.5f},
        {"cellViewWidth", 37.5f}, {"cellWidth", 128},    {"mapHeight", 1024},
        {"mapViewHeight", 300},   {"mapViewWidth", 300}, {"mapWidth", 1024},
        {"orgScaleX", 1.28f},     {"orgScaleY", 1.28f},
    };
    std::map<std::string, float> all;
    runtime().GetVarMap(all);
    // The whole map is compared, so a variable added to the base frame must be added to the
    // expected list too.
    EXPECT_EQ(all, expected);
}

// Each defect of a script: fatal when loaded, the same message from Check.
struct Defect {
    const char* text;
    const char* message;
};

// The entries are well-formed JSON with a wrong structure. An ease name is checked even on an
// instant type such as "show", a missing "then" is reported like one of the wrong type, and a bad
// child of a sequence gets the same message as a bad top level.
const Defect kDefects[] = {
    {R"([1, 2])", "KQAnimAction::Create: Animation json is not object"},
    {R"({"duration": 1})", "create an null action"},
    {R"({"show": {}})", "Root param is not array"},
    {R"({"sound": "x"})", "Root param is not array"},
    {R"({"sequence": {}})", "Root param is not array"},
    {R"({"moveto": [[1], 2], "duration": 1})", "param must be number or string"},
    {R"({"delay": [], "duration": {}})", "param must be number or string"},
    {R"({"delay": [], "ease": "wobble"})", "Unknown ease type"},
    {R"({"show": [], "ease": "wobble"})", "Unknown ease type"},
    {R"({"if": [1], "then": 3})", "then part not an object"},
    {R"({"if": [1]})", "then part not an object"},
    {R"({"sequence": [{"show": []}, 4]})", "KQAnimAction::Create: Animation json is not object"},
};

TEST_F(KQAnimActionTest, EveryDefectIsFatalWhenLoadedAndNamedByCheck) {
    for (const Defect& defect : kDefects) {
        SCOPED_TRACE(defect.text);
        std::string reason;
        const std::optional<Json::Value> json = engine::parseJsonText(defect.text, reason);
        ASSERT_TRUE(json) << reason;
        // Check returns the message instead of ending the program, and the text must match in
        // full. Loading the same script afterwards must die with that message.
        EXPECT_EQ(KQAnimAction::Check(*json, &runtime()), defect.message);
        // The name "bad" is reused for each defect, which relies on a fatal load leaving no script
        // behind for the next pass.
        script("bad", defect.text);
        EXPECT_FATAL(runtime().LoadAction("bad"), defect.message);
    }
}

TEST_F(KQAnimActionTest, FilesThatCannotBeReadOrParsedAreFatal) {
    EXPECT_FATAL(runtime().LoadAction("absent"), "Load file failed!");
    script("broken", R"({"show": [)");
    EXPECT_FATAL(runtime().LoadAction("broken"), "Parse json failed!");
    // A "moveto" with one coordinate fails later than the defects above: the missing second value
    // is noticed when the parameters are evaluated to create the action.
    script("short", R"({"moveto": [1], "duration": 1})");
    EXPECT_FATAL(m_helper.AddAction("short"), "EvalParam: Out of range");
}

TEST_F(KQAnimActionTest, CommentsAreAcceptedAndEaseOnAnInstantHasNoEffect) {
    script("commented", "// a jump into place\n{\"position\": [4, 5], \"ease\": \"backout\"}");
    // An object without any entries has no type name to choose from, so it is reported like a
    // script that holds just a duration.
    EXPECT_EQ(KQAnimAction::Check(Json::Value(Json::objectValue), &runtime()),
              "create an null action");
    play("commented", 1);
    EXPECT_EQ(m_node->position(), (engine::Point{4, 5}));
}

}  // namespace
