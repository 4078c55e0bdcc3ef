/*
 * Drives the shared scheduler by hand with fixed time steps and checks which callbacks run, in
 * which tick and in what order. The fixture numbers the ticks, and callbacks made by note() or
 * say() store that number or a name in a list owned by the test. Retain counts and destruction
 * flags show who keeps a target alive: the scheduler holds ordinary objects while they have an
 * entry, but not nodes. The last test leaves the fixture aside and checks the order of the passes
 * within one tick.
 */
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineReset.h"
#include "engine/Object.h"
#include "engine/Rc.h"
#include "engine/actions/Call.h"
#include "engine/nodes/Node.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Probe : public engine::Object {
public:
    // The flag is optional; tests that only need a target to schedule on leave it null.
    explicit Probe(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Probe() override {
        if (m_destroyed) {
            *m_destroyed = true;
        }
    }

private:
    bool* m_destroyed;
};

// Stands for a node: owned by its parent, not retained by the scheduler, and it removes its
// entries itself.
class NodeProbe : public engine::Object {
public:
    ~NodeProbe() override { engine::Scheduler::shared().unscheduleAll(this); }
    // This answer sets it apart from Probe: the scheduler takes no reference to a target that says
    // it is a node.
    bool isNode() const override { return true; }
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void fresh() {
        // The old target has to go before the reset, which aborts while an engine object is alive,
        // and the new one can only be made after it.
        m_target.reset();
        engine::resetForTests();
        m_target = engine::makeRc<Probe>();
        m_tick = 0;
    }

    engine::Scheduler& scheduler() { return engine::Scheduler::shared(); }

    // Ticks `count` frames of dt; the frame number (from 1) goes into m_tick.
    void run(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            // Counted up before the tick, so that a callback reads the number of the frame it runs
            // in; the first is 1.
            ++m_tick;
            scheduler().tick(dt);
        }
    }
    // A callback that notes the tick it runs in.
    engine::Scheduler::Callback note(std::vector<int>& ticks) {
        // The list is captured by reference and has to outlive the entry, while m_tick is read
        // when the callback runs, not when it is made.
        return [this, &ticks](float) { ticks.push_back(m_tick); };
    }
    engine::Scheduler::Callback say(std::vector<std::string>& order, const std::string& name) {
        return [&order, name](float) { order.push_back(name); };
    }

    int m_tick = 0;
    engine::Rc<Probe> m_target;
};

// One row of the timing table: interval, delay and dt are in seconds, times is the number of runs
// allowed, and expected lists the numbers of the ticks in which the callback runs.
struct TimingCase {
    const char* what;
    float interval;
    unsigned times;
    float delay;
    float dt;
    int ticks;
    std::vector<int> expected;
};

TEST_F(SchedulerTest, SelectorsRunInTheTicksTheirTimingGives) {
    // The delay comes before the first interval: 1.0 s plus 0.5 s at 60 frames a second is tick
    // 90, and the second run follows 30 ticks later. With an interval of 0.1 s and ticks of 0.25
    // s, two runs are due in the first tick but one is made; the surplus time is kept, and the
    // limit of four ends it after tick 4. A hundred steps of 0.01 can add up to slightly less than
    // 1 in float, yet tick 100 has to count.
    const TimingCase cases[] = {
        {"1 s, forever", 1.0f, engine::Scheduler::kForever, 0, kFrame, 130, {60, 120}},
        {"interval 0 runs every tick", 0, 3, 0, kFrame, 5, {1, 2, 3}},
        {"one-shot after a 0.5 s delay", 0, 1, 0.5f, kFrame, 60, {30}},
        {"delay then interval", 0.5f, 2, 1.0f, kFrame, 200, {90, 120}},
        {"at most once a tick, the rest carried", 0.1f, 4, 0, 0.25f, 6, {1, 2, 3, 4}},
        {"a hair short of the time still counts", 1.0f, 1, 0, 0.01f, 100, {100}},
        {"a long tick gives one run", 1.0f, engine::Scheduler::kForever, 0, 2.5f, 1, {1}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets an empty scheduler and a tick number back at zero, so entries that run
        // forever do not leak into the next row.
        fresh();
        std::vector<int> ticks;
        scheduler().schedule(m_target.get(), "timer", note(ticks), c.interval, c.times, c.delay,
                             false);
        run(c.ticks, c.dt);
        EXPECT_EQ(ticks, c.expected);
    }
}

TEST_F(SchedulerTest, TheCallbackGetsTheTimeItConsumed) {
    std::vector<float> seen;
    scheduler().schedule(
        m_target.get(), "timer", [&seen](float dt) { seen.push_back(dt); }, 0.5f,
        engine::Scheduler::kForever, 0, false);
    // The interval of 0.5 s is reached in the second tick, and the callback is given 0.5, not the
    // 0.25 of that frame. The third tick only brings the next interval halfway, hence a single
    // call.
    run(3, 0.25f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0], 0.5f);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationAndBeforeSelectors) {
    std::vector<std::string> order;
    auto a = engine::makeRc<Probe>();
    auto b = engine::makeRc<Probe>();
    auto c = engine::makeRc<Probe>();
    auto d = engine::makeRc<Probe>();
    // Registered first on purpose: it still runs last, because updates go ahead of selectors.
    // Among the updates lower numbers go first, and a5 precedes c5 only because it was registered
    // earlier.
    scheduler().schedule(m_target.get(), "selector", say(order, "selector"), 0,
                         engine::Scheduler::kForever, 0, false);
    scheduler().scheduleUpdate(a.get(), 5, say(order, "a5"));
    scheduler().scheduleUpdate(b.get(), -1, say(order, "b-1"));
    scheduler().scheduleUpdate(c.get(), 5, say(order, "c5"));
    scheduler().scheduleUpdate(d.get(), 0, say(order, "d0"));
    run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b-1", "d0", "a5", "c5", "selector"}));
}

TEST_F(SchedulerTest, AOneShotRetainsItsTargetUntilItHasRun) {
    bool destroyed = false;
    engine::Object* raw = nullptr;
    {
        engine::Rc<Probe> caller = engine::makeRc<Probe>(&destroyed);
        raw = caller.get();
        scheduler().schedule(
            raw, "once", [](float) {}, 0, 1, 0, false);
        EXPECT_EQ(caller->retainCount(), 2u);
    }
    EXPECT_FALSE(destroyed);
    // The caller's Rc is gone, so the one reference left is the scheduler's; it is given back once
    // the single run is over.
    EXPECT_EQ(raw->retainCount(), 1u);
    run(1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(scheduler().isScheduled(raw, "once"));
}

TEST_F(SchedulerTest, ACallbackThatUnschedulesItsOnlyHolderFinishesFirst) {
    bool destroyed = false;
    // Starts as true, so that the check for false also proves that the callback got past its own
    // unscheduling.
    bool destroyedDuringRun = true;
    {
        auto held = engine::makeRc<Probe>(&destroyed);
        Probe* raw = held.get();
        scheduler().schedule(
            raw, "self",
            [&, raw](float) {
                // The scheduler holds the last reference here. Dropping it at once would destroy
                // the target in the middle of its callback, so the release has to wait until the
                // callback has returned.
                scheduler().unscheduleAll(raw);
                destroyedDuringRun = destroyed;
            },
            0, engine::Scheduler::kForever, 0, false);
    }
    run(2);
    EXPECT_FALSE(destroyedDuringRun);
    EXPECT_TRUE(destroyed);
}

TEST_F(SchedulerTest, NodesAreNotRetained) {
    auto* node = new NodeProbe();
    scheduler().schedule(
        node, "timer", [](float) {}, 0, engine::Scheduler::kForever, 0, false);
    scheduler().scheduleUpdate(node, 0, [](float) {});
    EXPECT_EQ(node->retainCount(), 1u);
    // This is the last reference, so the destructor runs here and takes out both the timer and the
    // update before the next tick.
    node->release();
    EXPECT_FALSE(scheduler().isScheduled(node, "timer"));
    run(1);
}

TEST_F(SchedulerTest, PausedTargetsWaitWithoutAgeing) {
    std::vector<int> ticks;
    std::vector<int> updates;
    scheduler().schedule(m_target.get(), "timer", note(ticks), 1.0f, engine::Scheduler::kForever, 0,
                         true);
    scheduler().scheduleUpdate(m_target.get(), 0, note(updates));
    // The timer was registered as paused through its last argument; the update has no such
    // argument and is held back by this call.
    scheduler().pauseTarget(m_target.get());
    run(120);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(updates.empty());
    scheduler().resumeTarget(m_target.get());
    run(60);
    // The two paused seconds do not count: the timer needs a full second after tick 120, which
    // ends in tick 180. Had it aged meanwhile, it would have run as early as tick 121.
    EXPECT_EQ(ticks, std::vector<int>{180});
    EXPECT_EQ(updates.size(), 60u);
}

TEST_F(SchedulerTest, EntriesAddedDuringATickStartInTheNextTick) {
    std::vector<int> added;
    std::vector<int> addedUpdate;
    auto other = engine::makeRc<Probe>();
    scheduler().schedule(
        m_target.get(), "adder",
        [&](float) {
            // Added from the selector pass of tick 1, both entries first run in tick 2, even
            // though the new selector joins the very pass that is under way.
            scheduler().schedule(other.get(), "added", note(added), 0, engine::Scheduler::kForever,
                                 0, false);
            scheduler().scheduleUpdate(other.get(), -100, note(addedUpdate));
        },
        0, 1, 0, false);
    run(3);
    EXPECT_EQ(added, (std::vector<int>{2, 3}));
    EXPECT_EQ(addedUpdate, (std::vector<int>{2, 3}));
}

TEST_F(SchedulerTest, RemovedEntriesNeverRunAgain) {
    std::vector<int> later;
    std::vector<int> update;
    auto other = engine::makeRc<Probe>();
    scheduler().scheduleUpdate(other.get(), 0, note(update));
    scheduler().schedule(
        m_target.get(), "remover",
        [&](float) {
            scheduler().unschedule(other.get(), "later");
            scheduler().unscheduleUpdate(other.get());
        },
        0, 1, 0, false);
    // Registered after the remover and so behind it in the pass: the removal in tick 1 comes
    // before its first turn.
    scheduler().schedule(other.get(), "later", note(later), 0, engine::Scheduler::kForever, 0,
                         false);
    run(3);
    EXPECT_TRUE(later.empty());
    // The update ran before the selector pass removed it.
    EXPECT_EQ(update, std::vector<int>{1});
    // Only the local Rc is left; both entries gave their references back.
    EXPECT_EQ(other->retainCount(), 1u);
}

TEST_F(SchedulerTest, SchedulingANameAgainReplacesTheEntry) {
    std::vector<std::string> order;
    scheduler().schedule(m_target.get(), "timer", say(order, "old"), 0, engine::Scheduler::kForever,
                         0, false);
    scheduler().schedule(m_target.get(), "timer", say(order, "new"), 0, engine::Scheduler::kForever,
                         0, false);
    // The fixture's reference and one for the entry: the replaced entry leaves none behind.
    EXPECT_EQ(m_target->retainCount(), 2u);
    run(2);
    EXPECT_EQ(order, (std::vector<std::string>{"new", "new"}));
}

TEST_F(SchedulerTest, ResetReleasesEveryScheduledTarget) {
    bool destroyed = false;
    {
        auto forever = engine::makeRc<Probe>(&destroyed);
        scheduler().schedule(
            forever.get(), "timer", [](float) {}, 0, engine::Scheduler::kForever, 0, false);
    }
    // An entry that runs forever would keep its target alive without end, so purging has to
    // release it.
    engine::Scheduler::purgeShared();
    EXPECT_TRUE(destroyed);
}

TEST_F(SchedulerTest, TickInsideATickAborts) {
    scheduler().schedule(
        m_target.get(), "nested", [this](float) { scheduler().tick(kFrame); }, 0, 1, 0, false);
    EXPECT_DEATH(run(1), "engine: Scheduler::tick called during a tick");
}

}  // namespace

namespace {

// Works without the fixture and so purges on both sides itself. The selector, update and hooks are
// set up in an order unlike the expected one, which shows that the pass decides when something
// runs, not the time of registration.
TEST(SchedulerPassTest, ATickRunsTexturesActionsTimelinesUpdatesThenSelectors) {
    engine::purgeSharedForTests();
    std::vector<std::string> order;
    {
        engine::Scheduler& scheduler = engine::Scheduler::shared();
        engine::Rc<engine::Node> node(engine::Node::create());
        node->onEnter();
        node->schedule("selector", [&](float) { order.push_back("selector"); });
        scheduler.scheduleUpdate(node.get(), -1, [&](float) { order.push_back("update"); });
        EXPECT_FALSE(scheduler.hasPassHook(engine::Scheduler::Pass::Timelines));
        scheduler.setPassHook(engine::Scheduler::Pass::Timelines,
                              [&](float) { order.push_back("timelines"); });
        EXPECT_TRUE(scheduler.hasPassHook(engine::Scheduler::Pass::Timelines));
        // Hooks are kept per pass: setting the one for timelines leaves this one empty.
        EXPECT_FALSE(scheduler.hasPassHook(engine::Scheduler::Pass::TextureLoads));
        scheduler.setPassHook(engine::Scheduler::Pass::TextureLoads,
                              [&](float) { order.push_back("textures"); });
        node->runAction(engine::Call::create([&] { order.push_back("action"); }));
        scheduler.tick(1.0f / 60.0f);
        node->onExit();
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"textures", "action", "timelines", "update", "selector"}));
    engine::purgeSharedForTests();
    EXPECT_EQ(engine::liveObjectCount(), 0u);
}

}  // namespace
