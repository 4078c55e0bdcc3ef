#pragma once
// The engine's clock-free scheduler: the caller drives it with tick(dt), dt in seconds.
//
// A tick runs, in order: (a) the texture-load pass (the texture cache delivers finished
// loads), (b) the action pass (actions()), (c) the timeline pass (the scene files' timeline
// managers), (d) the per-frame updates, by ascending priority and, for equal priorities, in
// registration order; (e) the timed selectors, in registration order. Passes (a) and (c)
// are hooks their owners install; unset, they do nothing.
//
// Timed selectors, keyed by target and name: each keeps its elapsed time in double. The first
// run comes in the tick where elapsed >= delay + interval - 1e-6, later runs whenever
// elapsed >= interval - 1e-6; a run subtracts that amount and carries the rest, and a selector
// runs at most once per tick. Interval 0 runs in every tick. `times` counts the runs
// (1 is a one-shot; kForever has no end). The callback gets the elapsed time it consumed.
//
// Entries added during a tick start in the next tick; removed entries never run again.
// Scheduling a name (or an update) again for the same target replaces the entry. Targets that
// are not nodes are retained while they have an entry, so a one-shot caller with no other
// owner dies after its run (at the end of that tick); nodes are not retained and remove their
// entries themselves. Paused entries neither run nor age. One thread: debug builds abort when
// another thread uses the scheduler.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/ActionRunner.h"

namespace engine {

class Object;

class Scheduler {
public:
    static constexpr unsigned kForever = 0;
    using Callback = std::function<void(float dt)>;

    // The process-wide instance, created on first use; dropped by engine::resetForTests().
    static Scheduler& shared();
    // The instance if it exists: for destructors, which must not make a new one.
    static Scheduler* sharedIfAny();
    static void purgeShared();

    Scheduler();
    // Releases the targets it still retains.
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void tick(float dt);

    enum class Pass { TextureLoads, Timelines };
    using PassHook = std::function<void(float dt)>;
    // Installs (or with an empty function removes) the hook of pass (a) or (c).
    void setPassHook(Pass pass, PassHook hook);
    bool hasPassHook(Pass pass) const;
    ActionRunner& actions() { return m_actions; }

    // One per-frame update per target; the callback gets the tick's dt.
    void scheduleUpdate(Object* target, int priority, Callback callback, bool paused = false);
    void unscheduleUpdate(Object* target);

    // interval and delay in seconds (>= 0); times as above.
    void schedule(Object* target, const std::string& name, Callback callback, float interval,
                  unsigned times, float delay, bool paused);
    void unschedule(Object* target, const std::string& name);
    // Removes the target's update and all its selectors.
    void unscheduleAll(Object* target);
    bool isScheduled(const Object* target, const std::string& name) const;

    // Pause or resume every entry of the target, its update included.
    void pauseTarget(const Object* target);
    void resumeTarget(const Object* target);

private:
    struct Entry;

    void add(std::unique_ptr<Entry> entry);
    void insert(std::unique_ptr<Entry> entry);
    void remove(Entry& entry);
    void runUpdates(float dt);
    void runSelectors(float dt);
    void runSelector(Entry& entry, float dt);
    void endTick();
    void settle();
    std::vector<std::unique_ptr<Entry>> takeRemoved();
    void releaseTargets();
    void checkThread() const;
    template <class Visit>
    void forEachEntry(const Object* target, Visit visit) const;

    // First: destroyed last, after the entries whose targets its actions may touch.
    ActionRunner m_actions;
    PassHook m_textureLoads;
    PassHook m_timelines;
    std::vector<std::unique_ptr<Entry>> m_updates;    // sorted by priority, stable
    std::vector<std::unique_ptr<Entry>> m_selectors;  // registration order
    std::vector<std::unique_ptr<Entry>> m_pending;    // added during the current tick
    std::vector<Object*> m_releaseAtTickEnd;
    bool m_ticking = false;
    std::thread::id m_thread;
};

}  // namespace engine
