/*
 * Plays timelines frame by frame and checks what a TimelineManager does at which tick: callbacks,
 * sounds, keyframed values, completions and abandoned runs. A test builds a small JSON scene,
 * reads it through SceneReader, puts the root on the running scene, starts a timeline and then
 * steps frames. Fake dialogs, owners and receivers write to one shared journal, while fired
 * callbacks and completions are also recorded as "name@tick". Ticks count from the latest start
 * made through the fixture's run helper, so a test has to load first, then run, then step. With
 * the default frame step, 0.5 seconds of timeline is 30 ticks.
 */
#include "engine/scenes/TimelineManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/RecordingSoundEngine.h"
#include "engine/SoundEngine.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Scene.h"
#include "engine/scenes/SceneReader.h"
#include "engine/scenes/TimelineSoundHook.h"
#include "support/Engine/DirectorFixture.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/SceneFakes.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeDialog;
using testing_support::FakeSceneOwner;

// A dialog root with the timelines, children and root tracks given (JSON texts).
std::string DialogFile(const std::string& timelines, const std::string& children = "[]",
                       const std::string& tracks = "{}") {
    // The arguments are pasted in as raw JSON, so each must be a complete value: arrays for the
    // timelines and children, an object keyed by timeline name for the tracks. The class named
    // here resolves only after SetUp has registered the fake scene classes.
    return R"({"format": "scene/1", "timelines": )" + timelines +
           R"(, "root": {"class": "FakeDialog", "kind": "layer", "tracks": )" + tracks +
           R"(, "children": )" + children + "}}";
}

// Lives as the reader's global sound hook for exactly its own scope: the constructor installs it
// and the destructor sets the hook back to null. A test picks which of its runs go through the
// hook by the block it declares this object in. Two at once would not nest, because the inner
// one's end leaves no hook at all.
class JournalSoundHook : public engine::TimelineSoundHook {
public:
    explicit JournalSoundHook(std::shared_ptr<CallJournal> journal)
        : m_journal(std::move(journal)) {
        engine::SceneReader::setSoundHook(this);
    }
    ~JournalSoundHook() override { engine::SceneReader::setSoundHook(nullptr); }
    void playSoundFile(const std::string& file) override { m_journal->push_back("sound " + file); }

private:
    std::shared_ptr<CallJournal> m_journal;
};

// Keeps one owner and one scene per test, while load can be called repeatedly and then replaces
// the dialog and the timelines. Time is measured in frames since the last run, which lets
// expectations name the tick a timeline should reach, whatever was played before.
class TimelineManagerTest : public testing_support::DirectorFixture {
protected:
    // The base fixture goes first because runScene needs its director. The fake classes are
    // registered with this test's journal, so dialogs created by the reader write to the same list
    // as the owner.
    void SetUp() override {
        DirectorFixture::SetUp();
        testing_support::RegisterFakeSceneClasses(m_journal);
        m_owner = engine::Rc<FakeSceneOwner>(FakeSceneOwner::create(m_journal));
        m_scene = runScene();
    }
    // The held references are dropped before the base fixture tears down, so no engine object is
    // kept alive by the test past that point.
    void TearDown() override {
        m_timelines.reset();
        m_owner.reset();
        DirectorFixture::TearDown();
    }

    // Reads the file and puts its root on the stage.
    FakeDialog* load(const std::string& bytes) {
        engine::SceneReader reader;
        engine::Node* root = reader.readBytes(bytes, m_owner.get(), {320, 480}, "T.ccbi");
        // EXPECT is used with a manual return because the ASSERT macros only work in functions
        // returning void.
        EXPECT_NE(root, nullptr);
        if (!root) {
            return nullptr;
        }
        m_scene->addChild(root);
        // The reader is local to this function, so the Rc is what keeps the manager available to
        // the test, even after its root is gone.
        m_timelines = engine::Rc<engine::TimelineManager>(reader.timelineManager());
        m_dialog = dynamic_cast<FakeDialog*>(root);
        // The tick is computed when the callback fires, not when this is set up, so the recorded
        // number is relative to whichever run is current then.
        m_dialog->onFire = [this](const std::string& name) {
            m_fired.push_back(name + "@" + std::to_string(tick()));
        };
        // Owner and root share one recorder, which puts callbacks of both targets into m_fired in
        // the order they really fired.
        m_owner->onFire = m_dialog->onFire;
        return m_dialog;
    }
    // Moves the tick origin to the current frame, so tick() is 0 until the next frame. A timeline
    // started directly on the manager, as some handlers here do, leaves the origin where it was. A
    // failed assertion returns from this helper only, not from the test.
    void run(const std::string& name) {
        ASSERT_TRUE(m_timelines->run(name));
        m_start = m_frame;
    }
    // The target is absolute: framesTo(29) followed by framesTo(30) steps a single frame the
    // second time.
    int tick() const { return m_frame - m_start; }
    // Frames until the tick, counted from the last run.
    void framesTo(int target, float dt = kFrame) { frames(target - tick(), dt); }
    // Matches whole lines, and sees only what was written since the journal was last cleared.
    long count(const std::string& line) const { return std::ranges::count(*m_journal, line); }
    // Installs a recorder as the completion callback, replacing any earlier one. It appends "
    // while running" if a timeline is still reported as running at that moment, so a plain "A@30"
    // also proves that the running name was already empty and the last completed name already set.
    std::vector<std::string> completions() {
        m_timelines->setCompletionCallback([this] {
            m_completed.push_back(m_timelines->lastCompletedName() + "@" + std::to_string(tick()) +
                                  (m_timelines->runningName().empty() ? "" : " while running"));
        });
        return {};
    }

    // Created with the fixture object, before SetUp hands it to the fakes. Clearing it in place
    // keeps them writing to the same list.
    std::shared_ptr<CallJournal> m_journal = testing_support::NewCallJournal();
    engine::Rc<FakeSceneOwner> m_owner;
    engine::Scene* m_scene = nullptr;
    // Not an owning pointer: it dangles once the root is destroyed, so a test that removes the
    // dialog and goes on using it must hold its own Rc.
    FakeDialog* m_dialog = nullptr;
    engine::Rc<engine::TimelineManager> m_timelines;
    std::vector<std::string> m_fired;
    std::vector<std::string> m_completed;
    int m_start = 0;
};

// Listed out of time order on purpose of the checks below: "half" comes first here but fires
// second. The entries also cover both targets and both ends of the timeline.
const char* const kThreeCallbacks = R"([{"name": "T", "duration": 1, "callbacks": [
    {"time": 0.5, "name": "half", "target": "owner"},
    {"time": 0, "name": "zero", "target": "root"},
    {"time": 1, "name": "end", "target": "root"}]}])";

// Time 0 is reached by the first tick, not by run, hence "zero@1". The step size changes the tick
// but not the order: 0.5 seconds is tick 30 at the default step and tick 15 at 1/30.
TEST_F(TimelineManagerTest, CallbacksFireInTheTicksThatReachThem) {
    struct Case {
        float dt;
        std::vector<std::string> fired;
    };
    for (const Case& c : {Case{kFrame, {"zero@1", "half@30", "end@60"}},
                          Case{1.0f / 30, {"zero@1", "half@15", "end@30"}}}) {
        SCOPED_TRACE(c.dt);
        load(DialogFile(kThreeCallbacks));
        m_fired.clear();
        run("T");
        EXPECT_TRUE(m_fired.empty()) << "nothing fires in run itself";
        // Five ticks past the end, 65 or 35 in total, would show a callback firing twice or late.
        framesTo(static_cast<int>(std::lround(1 / c.dt)) + 5, c.dt);
        EXPECT_EQ(m_fired, c.fired);
        // The next case loads a new root into the same scene, so this one has to leave first.
        m_dialog->removeFromParent();
    }
}

// Each run after the first abandons the one before it after a single frame. Only "zero" gets to
// fire, yet "half" and "end" are resolved ten times as well, which shows that run looks up the
// handlers of the whole timeline up front.
TEST_F(TimelineManagerTest, EveryRunAsksTheTargetsForTheirHandlersAgain) {
    load(DialogFile(kThreeCallbacks));
    EXPECT_EQ(count("dialog resolves zero"), 0) << "reading resolves nothing";
    for (int i = 0; i < 10; ++i) {
        run("T");
        frames(1);
    }
    EXPECT_EQ(count("dialog resolves zero"), 10);
    EXPECT_EQ(count("dialog resolves end"), 10);
    EXPECT_EQ(count("owner resolves half"), 10);
    EXPECT_EQ(count("zero fired"), 10);
}

// The receiver has done its work at tick 1 but is kept until tick 30, where 0.5 seconds end. Tick
// 29 is checked first to pin the release to the completing tick.
TEST_F(TimelineManagerTest, AForeignReceiverLivesUntilItsRunEnds) {
    load(DialogFile(
        R"([{"name": "T", "duration": 0.5, "callbacks": [{"time": 0, "name": "foreign", "target": "root"}]}])"));
    completions();
    run("T");
    frames(1);
    EXPECT_EQ(count("foreign fired"), 1);
    framesTo(29);
    EXPECT_EQ(count("foreign gone"), 0);
    frames(1);
    EXPECT_EQ(count("foreign gone"), 1);
    EXPECT_EQ(m_completed, std::vector<std::string>{"T@30"});

    // An abandoned run lets its receivers go at once, before the next run asks again.
    run("T");
    m_journal->clear();
    run("T");
    // The order matters here: the old receiver goes before the dialog is asked for a new one, so
    // receivers of two runs never overlap.
    EXPECT_EQ(*m_journal, (CallJournal{"foreign gone", "dialog resolves foreign"}));
    m_timelines->stop();
    // Counted since the journal was cleared: one release from the rerun and one from stop.
    EXPECT_EQ(count("foreign gone"), 2);
}

// Sound b is listed before a but is due later, and it shares 0.25 with two callbacks, so both time
// order and tie order show in the result.
const char* const kSounds = R"([{"name": "T", "duration": 0.5,
    "callbacks": [{"time": 0.25, "name": "c1", "target": "root"}, {"time": 0.25, "name": "c2", "target": "root"}],
    "sounds": [{"time": 0.25, "file": "sound/b.mp3"}, {"time": 0, "file": "sound/a.mp3", "gain": 0.5}]}])";

TEST_F(TimelineManagerTest, SoundsGoToTheHookWhenOneIsSet) {
    load(DialogFile(kSounds));
    auto* recorder = dynamic_cast<engine::RecordingSoundEngine*>(&engine::SoundEngine::shared());
    ASSERT_NE(recorder, nullptr);
    {
        JournalSoundHook hook(m_journal);
        run("T");
        // Drops the lines written while run resolved its handlers, leaving just what the ticks
        // add.
        m_journal->clear();
        framesTo(30);
        // Sounds first on ties, then in file order.
        EXPECT_EQ(*m_journal,
                  (CallJournal{"sound sound/a.mp3", "sound sound/b.mp3", "c1 fired", "c2 fired"}));
        // With a hook set the sounds go to it instead of the sound engine, not to both.
        EXPECT_TRUE(recorder->records().empty());
    }
    // The hook went out of scope with the block above, so the same timeline now reaches the sound
    // engine.
    run("T");
    framesTo(30);
    EXPECT_EQ(recorder->records(),
              (std::vector<engine::SoundRecord>{{"playEffect", "sound/a.mp3", false, 0, 1},
                                                {"playEffect", "sound/b.mp3", false, 0, 2}}));
}

TEST_F(TimelineManagerTest, ACompletionComesOnceAfterTheLastCompletedNameIsSet) {
    load(DialogFile(R"([{"name": "A", "duration": 0.5}, {"name": "B", "duration": 0}])"));
    completions();
    EXPECT_EQ(m_timelines->lastCompletedName(), "");
    run("A");
    EXPECT_EQ(m_timelines->runningName(), "A");
    // Runs far beyond the 30 ticks of "A", so a second completion would be recorded.
    framesTo(100);
    EXPECT_EQ(m_completed, std::vector<std::string>{"A@30"});
    EXPECT_EQ(m_timelines->runningName(), "");
    EXPECT_EQ(m_timelines->lastCompletedName(), "A");

    // A timeline of no length completes in its first tick.
    m_completed.clear();
    run("B");
    frames(1);
    EXPECT_EQ(m_completed, std::vector<std::string>{"B@1"});

    // The completion may run another timeline.
    m_completed.clear();
    // This replaces the recorder from completions() and stores bare names, since "A" is started on
    // the manager directly and the tick origin stays at the start of "B".
    m_timelines->setCompletionCallback([this] {
        m_completed.push_back(m_timelines->lastCompletedName());
        if (m_timelines->lastCompletedName() == "B") {
            m_timelines->run("A");
        }
    });
    run("B");
    // One frame completes "B", and its callback starts "A" within that same frame, which is why
    // "A" is already the running name afterwards.
    frames(1);
    EXPECT_EQ(m_timelines->runningName(), "A");
    frames(30);
    EXPECT_EQ(m_completed, (std::vector<std::string>{"B", "A"}));
}

TEST_F(TimelineManagerTest, TheCompletionCallbackIsReplacedAndCleared) {
    load(DialogFile(R"([{"name": "A", "duration": 0.1}])"));
    std::vector<std::string> calls;
    m_timelines->setCompletionCallback([&calls] { calls.push_back("first"); });
    m_timelines->setCompletionCallback([&calls] { calls.push_back("second"); });
    run("A");
    // 0.1 seconds is 6 ticks, so 10 are enough for the run to complete.
    framesTo(10);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    m_timelines->clearCompletionCallback();
    run("A");
    framesTo(10);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    // The name is kept up to date even with no callback installed.
    EXPECT_EQ(m_timelines->lastCompletedName(), "A");
}

TEST_F(TimelineManagerTest, AbandonedRunsNeverComplete) {
    load(DialogFile(
        R"([{"name": "A", "duration": 0.5, "callbacks": [{"time": 0.4, "name": "late", "target": "root"}]},
                        {"name": "B", "duration": 0.2}])"));
    completions();
    run("A");
    frames(10);
    run("B");
    // "late" would be due at tick 24 of "A", which was abandoned at tick 10. Sixty more ticks pass
    // that point, and only "B" completes, at 0.2 * 60 = 12.
    framesTo(60);
    EXPECT_EQ(m_completed, std::vector<std::string>{"B@12"});
    EXPECT_EQ(count("late fired"), 0);

    // An unknown name leaves the running timeline alone.
    run("A");
    {
        testing_support::EngineLogCapture log;
        EXPECT_FALSE(m_timelines->run("Nope"));
        EXPECT_EQ(
            log.lines(),
            (std::vector<testing_support::LogLine>{
                {engine::kLogWarning, "timeline \"Nope\" cannot run: no timeline of that name"}}));
    }
    EXPECT_EQ(m_timelines->runningName(), "A");
    m_timelines->stop();
    EXPECT_EQ(m_timelines->runningName(), "");
    framesTo(60);

    // The root's cleanup abandons its run too.
    run("A");
    // The scene's reference goes with the removal, so this one keeps the dialog alive to be added
    // again.
    engine::Rc<engine::Node> kept(m_dialog);
    // Passing true runs the cleanup, which ends the run for good: adding the dialog back does not
    // resume it. Removal with false, tested next, only pauses it.
    m_dialog->removeFromParent(true);
    EXPECT_EQ(m_timelines->runningName(), "");
    m_scene->addChild(m_dialog);
    framesTo(60);
    EXPECT_EQ(m_completed, std::vector<std::string>{"B@12"});
    EXPECT_EQ(count("late fired"), 0);
}

TEST_F(TimelineManagerTest, ADetachedRootStandsStill) {
    load(DialogFile(
        R"([{"name": "A", "duration": 0.5, "callbacks": [{"time": 0.25, "name": "mid", "target": "root"}]}])",
        "[]", R"({"A": {"rotation": [[0, 0], [0.5, 50]]}})"));
    completions();
    run("A");
    frames(10);
    const float rotation = m_dialog->rotation();
    engine::Rc<engine::Node> kept(m_dialog);
    // Without cleanup the run survives but gets no ticks while the root is off the stage, so
    // rotation and callbacks stay where tick 10 left them.
    m_dialog->removeFromParent(false);
    frames(100);
    EXPECT_EQ(m_dialog->rotation(), rotation);
    EXPECT_EQ(count("mid fired"), 0);
    EXPECT_EQ(m_timelines->runningName(), "A");
    m_scene->addChild(m_dialog);
    // Takes the 100 detached frames out of the count. Ten ticks were played before the removal, so
    // tick() is 10 again and "mid" is expected at 0.25 * 60 = 15.
    m_start = m_frame - 10;
    framesTo(15);
    EXPECT_EQ(m_fired, std::vector<std::string>{"mid@15"});
    framesTo(30);
    EXPECT_EQ(m_completed, std::vector<std::string>{"A@30"});
    EXPECT_EQ(m_dialog->rotation(), 50);
}

// Samples one run at chosen ticks. The tracks start at different times and use linear, "in", "out"
// and "inOut" easing, while "visible" switches at its keyframes without blending: off at tick 18,
// on again at tick 24.
TEST_F(TimelineManagerTest, TracksTakeTheirValuesAtExactTicks) {
    load(DialogFile(
        R"([{"name": "A", "duration": 0.5}])",
        R"([{"class": "ColorLayer", "kind": "colorLayer", "props": {"rotation": 45, "opacity": 7},
                         "tracks": {"A": {"position": [[0, [0, 0]], [0.5, [100, 50]]],
                                          "rotation": [[0.25, 0], [0.5, 90, "out"]],
                                          "skew": [[0, [0, 0]], [0.5, [10, 20], "inOut"]],
                                          "opacity": [[0.1, 0], [0.5, 255]],
                                          "color": [[0, [0, 0, 0]], [0.5, [200, 100, 51]]],
                                          "visible": [[0.3, false], [0.4, true]]}}}])",
        R"({"A": {"scale": [[0, 1], [0.5, [0.5, 3], "in"]]}})"));
    auto* layer = dynamic_cast<engine::ColorLayer*>(m_dialog->children()[0]);
    ASSERT_NE(layer, nullptr);
    struct Sample {
        int tick;
        engine::Point position;
        float skewX;
        std::uint8_t opacity;
        engine::Color3B color;
        bool visible;
        float scaleX;
        float scaleY;
    };
    // The expected "inOut" curve. At tick 18, t is 0.6, giving 1 - 2 * 0.16 = 0.68 and a skewX of
    // 6.8.
    const auto inOut = [](double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); };
    // Fractions are rounded to the nearest integer. At tick 15 opacity is (0.25 - 0.1) / 0.4 * 255
    // = 95.625, so 96, and the last colour channel is 51 * 0.5 = 25.5, so 26. Scale follows t
    // squared: at tick 18 that is 0.36, giving 1 - 0.5 * 0.36 = 0.82 and 1 + 2 * 0.36 = 1.72.
    const std::vector<Sample> samples = {
        // In run itself: values at 0; before their first keyframe rotation (45) and opacity keep
        // theirs.
        {0, {0, 0}, 0, 7, {0, 0, 0}, true, 1, 1},
        {15,
         {50, 25},
         static_cast<float>(10 * inOut(0.5)),
         96,
         {100, 50, 26},
         true,
         1 - 0.5f * 0.25f,
         1 + 2 * 0.25f},
        {18,
         {60, 30},
         static_cast<float>(10 * inOut(0.6)),
         128,
         {120, 60, 31},
         false,
         0.82f,
         1.72f},
        {24, {80, 40}, static_cast<float>(10 * inOut(0.8)), 191, {160, 80, 41}, true, 0.68f, 2.28f},
        // After the last keyframe every value holds.
        {30, {100, 50}, 10, 255, {200, 100, 51}, true, 0.5f, 3},
        {40, {100, 50}, 10, 255, {200, 100, 51}, true, 0.5f, 3},
    };
    // The elapsed time as the ticks add it up: the out-ease's steep start shows its last bits.
    const auto elapsedAt = [](int tick) {
        double elapsed = 0;
        for (int i = 0; i < tick; ++i) {
            elapsed += kFrame;
        }
        return elapsed;
    };
    run("A");
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.tick);
        framesTo(s.tick);
        EXPECT_NEAR(layer->position().x, s.position.x, 1e-3);
        EXPECT_NEAR(layer->position().y, s.position.y, 1e-3);
        // Using tick / 60.0 here would be too coarse. If the sum passes 0.25 by just 1e-9, the
        // fraction is 4e-9 and the angle 90 * sqrt(4e-9), about 0.006, which is already above the
        // 1e-3 tolerance.
        const double pastQuarter = std::clamp((elapsedAt(s.tick) - 0.25) / 0.25, 0.0, 1.0);
        EXPECT_NEAR(layer->rotation(), s.tick == 0 ? 45 : 90 * std::sqrt(pastQuarter), 1e-3);
        EXPECT_NEAR(layer->skewX(), s.skewX, 1e-3);
        // The skew track ends at 10 and 20, so y is twice x throughout and its tolerance doubles
        // too.
        EXPECT_NEAR(layer->skewY(), 2 * s.skewX, 2e-3);
        EXPECT_EQ(layer->opacity(), s.opacity);
        EXPECT_EQ(layer->color(), s.color);
        EXPECT_EQ(layer->isVisible(), s.visible);
        EXPECT_NEAR(m_dialog->scaleX(), s.scaleX, 1e-3);
        EXPECT_NEAR(m_dialog->scaleY(), s.scaleY, 1e-3);
    }
}

// "first" and "second" are due in the same tick, but starting "B" from "first" abandons "A" before
// "second" gets its turn. The new run waits for the next tick, so "other" is recorded at 2, still
// counted from the start of "A".
TEST_F(TimelineManagerTest, AHandlerThatRunsATimelineEndsThePass) {
    load(DialogFile(
        R"([{"name": "A", "duration": 1, "callbacks": [{"time": 0, "name": "first", "target": "root"},
                                                                {"time": 0, "name": "second", "target": "root"}]},
                        {"name": "B", "duration": 1, "callbacks": [{"time": 0, "name": "other", "target": "root"}]}])"));
    m_dialog->onFire = [this](const std::string& name) {
        m_fired.push_back(name + "@" + std::to_string(tick()));
        if (name == "first") {
            m_timelines->run("B");
        }
    };
    run("A");
    frames(2);
    EXPECT_EQ(m_fired, (std::vector<std::string>{"first@1", "other@2"}));
    EXPECT_EQ(m_timelines->runningName(), "B");
}

// The scene is read by hand because load expects a FakeDialog root. A plain Node cannot resolve
// handlers at all, which is a warning, while the owner can but has none for "none", which is only
// logged as info.
TEST_F(TimelineManagerTest, ATargetWithoutResolverLeavesNoHandlerAndTheRunGoesOn) {
    engine::SceneReader reader;
    engine::Node* root = reader.readBytes(
        R"({"format": "scene/1", "timelines": [{"name": "A", "duration": 0.1, "callbacks": [{"time": 0, "name": "x", "target": "root"},
            {"time": 0, "name": "none", "target": "owner"}]}], "root": {"class": "Node", "kind": "node"}})",
        m_owner.get(), {320, 480}, "Plain.ccbi");
    ASSERT_NE(root, nullptr);
    m_scene->addChild(root);
    m_timelines = engine::Rc<engine::TimelineManager>(reader.timelineManager());
    testing_support::EngineLogCapture log;
    completions();
    run("A");
    // Checked before any frame is stepped, so both lines come from run itself.
    EXPECT_EQ(
        log.lines(),
        (std::vector<testing_support::LogLine>{
            {engine::kLogWarning, "timeline \"A\" callback \"x\": its target resolves no handlers"},
            {engine::kLogInfo, "timeline \"A\" callback \"none\": no handler"}}));
    framesTo(6);
    EXPECT_EQ(m_completed, std::vector<std::string>{"A@6"});
}

TEST_F(TimelineManagerTest, TimelinesLeaveReferenceCountsAsTheyFoundThem) {
    load(DialogFile(
        R"([{"name": "A", "duration": 0.2, "callbacks": [{"time": 0.1, "name": "foreign", "target": "root"}]}])",
        R"([{"class": "Node", "kind": "node", "tracks": {"A": {"rotation": [[0, 0], [0.2, 10]]}}}])"));
    frames(1);
    engine::Node* child = m_dialog->children()[0];
    // The baseline is taken with the timelines loaded but not yet run, so a reference or receiver
    // left over by any of the three runs would show as a difference.
    const unsigned rootCount = m_dialog->retainCount();
    const unsigned childCount = child->retainCount();
    const std::size_t alive = engine::liveObjectCount();
    for (int i = 0; i < 3; ++i) {
        run("A");
        // 0.2 seconds is 12 ticks, so each run completes and releases its receiver before the next
        // starts.
        framesTo(20);
    }
    EXPECT_EQ(m_dialog->retainCount(), rootCount);
    EXPECT_EQ(child->retainCount(), childCount);
    EXPECT_EQ(engine::liveObjectCount(), alive);
    EXPECT_EQ(count("foreign gone"), 3);
}

TEST_F(TimelineManagerTest, TheSamplePlaysItsTimelinesAndItsSubFileItsOwn) {
    // Both files are mounted before reading, since the sample brings in the strip as a sub-file.
    engine::FileUtils::shared().mountMemory(
        {{"Sample.ccbi", testing_support::SceneFile("Sample.ccbi")},
         {"Strip.ccbi", testing_support::SceneFile("Strip.ccbi")}});
    testing_support::EngineLogCapture log;
    engine::SceneReader reader;
    engine::Node* root = reader.readFile("Sample.ccbi", m_owner.get(), {320, 480});
    ASSERT_NE(root, nullptr);
    m_scene->addChild(root);
    m_timelines = engine::Rc<engine::TimelineManager>(reader.timelineManager());
    auto* dialog = static_cast<FakeDialog*>(root);
    dialog->onFire = [this](const std::string& name) {
        m_fired.push_back(name + "@" + std::to_string(tick()));
    };
    m_owner->onFire = dialog->onFire;
    engine::Node* strip = root->children()[2];
    // A root carries its manager as its user object, which is how the sub-file's own timelines are
    // reached here.
    auto* stripTimelines = static_cast<engine::TimelineManager*>(strip->userObject());

    run(m_timelines->autoPlayName());
    // The host's track of the sub-file's root applies at 0.
    EXPECT_EQ(strip->position(), (engine::Point{160, 0}));
    // Started in the same frame as the host's timeline, so one tick count is valid for both.
    ASSERT_TRUE(stripTimelines->run("Shine"));
    framesTo(30);
    EXPECT_EQ(m_fired, (std::vector<std::string>{"hello@1", "foreign:shine@30"}));
    EXPECT_EQ(count("foreign:shine gone"), 1);
    EXPECT_EQ(strip->position(), (engine::Point{160, 40}));
    EXPECT_EQ(root->children()[1]->position(), (engine::Point{100, 50}));
    auto* shade = dynamic_cast<engine::ColorLayer*>(root->children()[0]);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->opacity(), 150);
    EXPECT_EQ(shade->color(), (engine::Color3B{200, 100, 50}));
    auto* recorder = dynamic_cast<engine::RecordingSoundEngine*>(&engine::SoundEngine::shared());
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->records(),
              (std::vector<engine::SoundRecord>{{"playEffect", "sound/window.mp3", false, 0, 1}}));
    // Each file's timelines go on their own.
    EXPECT_EQ(m_timelines->runningName(), "");
    EXPECT_EQ(stripTimelines->runningName(), "Shine");
    framesTo(60);
    EXPECT_EQ(stripTimelines->lastCompletedName(), "Shine");
    EXPECT_EQ(m_timelines->lastCompletedName(), "Appear");
}

// The test's own reference keeps the manager alive after it has lost its root, either because the
// root is destroyed or because the root no longer holds the manager as its user object. In both
// cases it must report no root, refuse to run and fire nothing more.
TEST_F(TimelineManagerTest, TimelinesOutlivingTheirRootRunNoMore) {
    struct Case {
        const char* name;
        std::function<void(FakeDialog&)> lose;
        bool rootLives;
    };
    const std::vector<Case> cases = {
        {"the root destroyed", [](FakeDialog& root) { root.removeFromParent(); }, false},
        {"the root holding another user object",
         [](FakeDialog& root) { root.setUserObject(nullptr); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(DialogFile(
            R"([{"name": "A", "duration": 1, "callbacks": [{"time": 0.5, "name": "x", "target": "root"}]}])"));
        m_fired.clear();
        m_completed.clear();
        // Needed in each round, because load has just brought in a new manager without a callback.
        completions();
        run("A");
        frames(5);
        c.lose(*m_dialog);
        frames(1);
        EXPECT_EQ(m_timelines->root(), nullptr);
        EXPECT_EQ(m_timelines->runningName(), "");
        {
            testing_support::EngineLogCapture log;
            EXPECT_FALSE(m_timelines->run("A"));
            EXPECT_EQ(log.lines(),
                      (std::vector<testing_support::LogLine>{
                          {engine::kLogWarning, "timeline \"A\" cannot run: its root is gone"}}));
        }
        // Long enough to pass both the callback due at tick 30 and the end at tick 60.
        frames(60);
        EXPECT_TRUE(m_fired.empty());
        EXPECT_TRUE(m_completed.empty());
        // In the other case m_dialog already points to a destroyed object and must not be touched.
        if (c.rootLives) {
            m_dialog->removeFromParent();
        }
    }
}

}  // namespace
