/*
 * Stores scheduled callbacks as entries and runs those that are due when tick is called. The
 * public calls find entries through forEachEntry and only mark the unwanted ones; takeRemoved
 * later moves these out of the lists, and releaseTargets gives back the counts held on their
 * targets. Outside a tick, settle does this cleanup at once. While m_ticking is set, new entries
 * wait in m_pending and endTick does both the cleanup and the merging, so the running loops never
 * see their lists change.
 */
#include "Scheduler.h"

#include <algorithm>

#include "EngineFail.h"
#include "Object.h"

namespace engine {

namespace {

// Float steps of 1/60 s add up to a hair below or above a whole second; a run is due
// within this much of its time.
constexpr double kTolerance = 1e-6;

std::unique_ptr<Scheduler> g_shared;

}  // namespace

// One update or timed selector. The target is a raw pointer; whether a count is held on it is
// noted in retained, so that remove gives back exactly what add took.
struct Scheduler::Entry {
    Object* target = nullptr;
    bool update = false;
    int priority = 0;
    std::string name;
    Callback callback;
    double interval = 0;
    double delay = 0;
    // Runs left. 0 stands for endless, so a counted entry that reaches 0 must be marked removed in
    // the same step.
    unsigned remaining = kForever;
    double elapsed = 0;
    bool ranOnce = false;
    bool paused = false;
    bool removed = false;
    bool retained = false;
};

Scheduler& Scheduler::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<Scheduler>();
    }
    return *g_shared;
}

Scheduler* Scheduler::sharedIfAny() {
    return g_shared.get();
}

void Scheduler::purgeShared() {
    // Empties g_shared before the scheduler is destroyed, so destructors that run meanwhile get
    // null from sharedIfAny instead of a half-destroyed instance.
    std::unique_ptr<Scheduler> dropped = std::move(g_shared);
}

// Binds the scheduler to the creating thread; for the shared one, that is the thread that first
// calls shared().
Scheduler::Scheduler() : m_thread(std::this_thread::get_id()) {}

Scheduler::~Scheduler() {
    if (m_ticking) {
        fail("Scheduler destroyed during its own tick");
    }
    // Marking every entry makes takeRemoved empty all three lists before callbacks are destroyed
    // and targets released.
    for (auto* list : {&m_updates, &m_selectors, &m_pending}) {
        for (const std::unique_ptr<Entry>& entry : *list) {
            remove(*entry);
        }
    }
    takeRemoved().clear();
    releaseTargets();
}

void Scheduler::tick(float dt) {
    checkThread();
    // A nested tick would reach endTick and destroy entries that the outer loops still use.
    if (m_ticking) {
        fail("Scheduler::tick called during a tick");
    }
    // Set before the first hook, so that entries added by hooks and actions also wait for the next
    // tick.
    m_ticking = true;
    if (m_textureLoads) {
        m_textureLoads(dt);
    }
    m_actions.tick(dt);
    if (m_timelines) {
        m_timelines(dt);
    }
    runUpdates(dt);
    runSelectors(dt);
    endTick();
}

void Scheduler::setPassHook(Pass pass, PassHook hook) {
    checkThread();
    (pass == Pass::TextureLoads ? m_textureLoads : m_timelines) = std::move(hook);
}

bool Scheduler::hasPassHook(Pass pass) const {
    checkThread();
    return static_cast<bool>(pass == Pass::TextureLoads ? m_textureLoads : m_timelines);
}

void Scheduler::scheduleUpdate(Object* target, int priority, Callback callback, bool paused) {
    checkThread();
    if (!target || !callback) {
        fail("Scheduler::scheduleUpdate needs a target and a callback");
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->update = true;
    entry->priority = priority;
    entry->callback = std::move(callback);
    entry->paused = paused;
    add(std::move(entry));
}

void Scheduler::unscheduleUpdate(Object* target) {
    checkThread();
    forEachEntry(target, [this](Entry& entry) {
        if (entry.update) {
            remove(entry);
        }
    });
    // Outside a tick this may drop the last count on the target, so a caller that goes on using it
    // needs a count of its own.
    settle();
}

void Scheduler::schedule(Object* target, const std::string& name, Callback callback, float interval,
                         unsigned times, float delay, bool paused) {
    checkThread();
    if (!target || !callback) {
        fail("Scheduler::schedule needs a target and a callback");
    }
    if (interval < 0 || delay < 0) {
        fail("Scheduler::schedule of '" + name + "' with a negative interval or delay");
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->name = name;
    entry->callback = std::move(callback);
    entry->interval = interval;
    entry->delay = delay;
    entry->remaining = times;
    entry->paused = paused;
    add(std::move(entry));
}

void Scheduler::unschedule(Object* target, const std::string& name) {
    checkThread();
    forEachEntry(target, [this, &name](Entry& entry) {
        if (!entry.update && entry.name == name) {
            remove(entry);
        }
    });
    settle();
}

void Scheduler::unscheduleAll(Object* target) {
    checkThread();
    forEachEntry(target, [this](Entry& entry) { remove(entry); });
    settle();
}

bool Scheduler::isScheduled(const Object* target, const std::string& name) const {
    checkThread();
    bool found = false;
    forEachEntry(target, [&found, &name](const Entry& entry) {
        // An update does not count, while paused and pending selectors do.
        found = found || (!entry.update && entry.name == name);
    });
    return found;
}

void Scheduler::pauseTarget(const Object* target) {
    checkThread();
    // Sets the flag on existing entries, pending ones included; an entry added later follows its
    // own paused argument.
    forEachEntry(target, [](Entry& entry) { entry.paused = true; });
}

void Scheduler::resumeTarget(const Object* target) {
    checkThread();
    forEachEntry(target, [](Entry& entry) { entry.paused = false; });
}

void Scheduler::add(std::unique_ptr<Entry> entry) {
    // Retain before the old entry goes, so that replacing never frees the target.
    entry->retained = !entry->target->isNode();
    if (entry->retained) {
        entry->target->retain();
    }
    Entry& added = *entry;
    // The new entry is in no list yet and so cannot match itself. Kind and name must both match,
    // so an update and a selector never replace each other. Pending entries are searched too: of
    // two adds under one name in a tick, the last stays.
    forEachEntry(added.target, [this, &added](Entry& old) {
        if (old.update == added.update && old.name == added.name) {
            remove(old);
        }
    });
    if (m_ticking) {
        m_pending.push_back(std::move(entry));
        return;
    }
    insert(std::move(entry));
    settle();
}

void Scheduler::insert(std::unique_ptr<Entry> entry) {
    if (entry->update) {
        const int priority = entry->priority;
        // Finds the first larger priority: with 0, 0, 5 in the list, a new 0 goes third, behind
        // its equals.
        auto position = std::upper_bound(
            m_updates.begin(), m_updates.end(), priority,
            [](int value, const std::unique_ptr<Entry>& e) { return value < e->priority; });
        m_updates.insert(position, std::move(entry));
    } else {
        m_selectors.push_back(std::move(entry));
    }
}

// Only marks: the lists may be under iteration. settle() or endTick() drops the entry.
void Scheduler::remove(Entry& entry) {
    // A second pass would queue the target again and release it twice for one retain.
    if (entry.removed) {
        return;
    }
    entry.removed = true;
    if (entry.retained) {
        m_releaseAtTickEnd.push_back(entry.target);
    }
}

void Scheduler::runUpdates(float dt) {
    // Nothing is inserted into the list during a tick, so indexes stay valid.
    const std::size_t count = m_updates.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_updates[i];
        // Checked right before the call, so a removal or pause by an earlier callback already
        // counts in this tick.
        if (!entry.removed && !entry.paused) {
            entry.callback(dt);
        }
    }
}

void Scheduler::runSelectors(float dt) {
    const std::size_t count = m_selectors.size();
    for (std::size_t i = 0; i < count; ++i) {
        runSelector(*m_selectors[i], dt);
    }
}

void Scheduler::runSelector(Entry& entry, float dt) {
    if (entry.removed || entry.paused) {
        return;
    }
    entry.elapsed += dt;
    // The delay counts once: with delay 1 and interval 0.5 the first run is due at 1.5, later ones
    // after 0.5 more.
    const double due = entry.ranOnce ? entry.interval : entry.delay + entry.interval;
    if (entry.elapsed < due - kTolerance) {
        return;
    }
    const float consumed = static_cast<float>(entry.elapsed);
    // Carries the surplus: with 0.5 due and 1.2 elapsed, the callback gets 1.2 and 0.7 stays,
    // enough for a run in the next tick. For interval 0 nothing would be subtracted on later runs
    // and the time passed on would keep growing, hence the reset.
    entry.elapsed = entry.interval == 0 ? 0 : entry.elapsed - due;
    entry.ranOnce = true;
    // Marked before the last callback, so isScheduled already answers false inside it. The entry
    // itself lives until endTick, which keeps the running callback intact.
    if (entry.remaining != kForever && --entry.remaining == 0) {
        remove(entry);
    }
    entry.callback(consumed);
}

void Scheduler::endTick() {
    // Also takes out pending entries removed in the same tick, so only live ones are inserted
    // below.
    std::vector<std::unique_ptr<Entry>> dropped = takeRemoved();
    // Cleared before anything is destroyed, so that scheduler calls from destructors take effect
    // directly.
    m_ticking = false;
    std::vector<std::unique_ptr<Entry>> pending;
    pending.swap(m_pending);
    for (std::unique_ptr<Entry>& entry : pending) {
        insert(std::move(entry));
    }
    dropped.clear();
    releaseTargets();
}

void Scheduler::settle() {
    if (m_ticking) {
        return;
    }
    takeRemoved().clear();
    releaseTargets();
}

// The lists are consistent again before any dropped callback (and what it holds) is destroyed,
// and targets are released last: destructors may call back into the scheduler.
std::vector<std::unique_ptr<Scheduler::Entry>> Scheduler::takeRemoved() {
    std::vector<std::unique_ptr<Entry>> dropped;
    for (auto* list : {&m_updates, &m_selectors, &m_pending}) {
        for (std::unique_ptr<Entry>& entry : *list) {
            if (entry->removed) {
                dropped.push_back(std::move(entry));
            }
        }
        // The moves above left null pointers; they must go before other code walks the lists.
        std::erase(*list, nullptr);
    }
    return dropped;
}

void Scheduler::releaseTargets() {
    std::vector<Object*> targets;
    // Swapped out first, because a release may destroy a target whose destructor queues more
    // releases.
    targets.swap(m_releaseAtTickEnd);
    for (Object* target : targets) {
        target->release();
    }
}

void Scheduler::checkThread() const {
#ifndef NDEBUG
    if (std::this_thread::get_id() != m_thread) {
        fail("Scheduler used from a thread other than the one that made it");
    }
#endif
}

// Visitors may change or mark an entry but must not insert or erase, which would break the
// iteration. Entries already marked are skipped.
template <class Visit>
void Scheduler::forEachEntry(const Object* target, Visit visit) const {
    for (auto* list : {&m_updates, &m_selectors, &m_pending}) {
        for (const std::unique_ptr<Entry>& entry : *list) {
            if (entry->target == target && !entry->removed) {
                visit(*entry);
            }
        }
    }
}

}  // namespace engine
