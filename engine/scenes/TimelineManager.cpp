#include "TimelineManager.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "engine/Scheduler.h"
#include "engine/SoundEngine.h"
#include "engine/nodes/Node.h"
#include "engine/scenes/SceneReader.h"
#include "engine/scenes/TimelineSoundHook.h"

namespace engine {

namespace {

// Float ticks reach a keyframe's time a hair early or late.
constexpr double kTolerance = 1e-6;

// The managers with a run, in start order; each takes itself off when its run ends. Never
// destroyed: scenes still shown when the process exits stop their timelines during static
// destruction, after a plain static list would already be gone.
std::vector<TimelineManager*>& running() {
    static auto* managers = new std::vector<TimelineManager*>();
    return *managers;
}

}  // namespace

TimelineManager* TimelineManager::create(Node* root, Object* owner) {
    return autoreleased(new TimelineManager(root, owner));
}

TimelineManager::~TimelineManager() {
    std::erase(running(), this);
}

bool TimelineManager::run(const std::string& name, float) {
    const Timeline* found = nullptr;
    for (const Timeline& timeline : m_timelines) {
        if (timeline.name == name) {
            found = &timeline;
        }
    }
    if (!found || !m_root) {
        log(kLogWarning, "timeline \"" + name + "\" cannot run: " +
                             (found ? "its root is gone" : "no timeline of that name"));
        return false;
    }
    endRun();
    Run run;
    run.timeline = found;
    for (const TimelineEvent& event : found->events) {
        run.handlers.push_back(event.sound ? TimelineCallback{} : resolve(*found, event));
    }
    m_run = std::move(run);
    m_runningName = name;
    ++m_generation;
    running().push_back(this);
    // Installed once per scheduler: a run may start inside the pass, which must not replace
    // itself while it runs.
    Scheduler& scheduler = Scheduler::shared();
    if (!scheduler.hasPassHook(Scheduler::Pass::Timelines)) {
        scheduler.setPassHook(Scheduler::Pass::Timelines, &TimelineManager::tickAll);
    }
    sample(0);
    return true;
}

bool TimelineManager::has(const std::string& name) const {
    return std::ranges::any_of(m_timelines, [&name](const Timeline& t) { return t.name == name; });
}

float TimelineManager::duration(const std::string& name) const {
    for (const Timeline& timeline : m_timelines) {
        if (timeline.name == name) {
            return static_cast<float>(timeline.duration);
        }
    }
    return 0;
}

std::vector<std::string> TimelineManager::names() const {
    std::vector<std::string> result;
    for (const Timeline& timeline : m_timelines) {
        result.push_back(timeline.name);
    }
    return result;
}

void TimelineManager::setCompletionCallback(std::function<void()> callback) {
    m_completion = std::move(callback);
}

void TimelineManager::clearCompletionCallback() {
    m_completion = nullptr;
}

void TimelineManager::stop() {
    endRun();
}

void TimelineManager::addTimeline(Timeline timeline) {
    m_timelines.push_back(std::move(timeline));
}

Timeline* TimelineManager::timeline(const std::string& name) {
    for (Timeline& timeline : m_timelines) {
        if (timeline.name == name) {
            return &timeline;
        }
    }
    return nullptr;
}

void TimelineManager::rootGone() {
    endRun();
    m_root = nullptr;
}

void TimelineManager::tickAll(float dt) {
    // Kept alive through the pass; a manager whose run started or ended meanwhile (by a
    // handler of one before it) waits for the next pass.
    std::vector<std::pair<Rc<TimelineManager>, unsigned>> due;
    for (TimelineManager* manager : running()) {
        due.emplace_back(Rc<TimelineManager>(manager), manager->m_generation);
    }
    for (const auto& [manager, generation] : due) {
        if (manager->m_run && manager->m_generation == generation) {
            manager->step(dt);
        }
    }
}

TimelineCallback TimelineManager::resolve(const Timeline& timeline,
                                          const TimelineEvent& event) const {
    const std::string what = "timeline \"" + timeline.name + "\" callback \"" + event.text + "\"";
    Object* target = m_root;
    if (event.target == TimelineTarget::Owner) {
        target = m_owner;
    } else if (event.target == TimelineTarget::Enclosing) {
        target = enclosing();
        if (!target) {
            log(kLogWarning, what + ": no node above the file's root binds members");
        }
    }
    if (!target) {
        return {};
    }
    auto* resolver = dynamic_cast<HandlerResolver*>(target);
    if (!resolver) {
        log(kLogWarning, what + ": its target resolves no handlers");
        return {};
    }
    TimelineCallback callback = resolver->resolveTimelineCallback(target, event.text);
    if (!callback.fn) {
        log(kLogInfo, what + ": no handler");
        return {};
    }
    return callback;
}

Object* TimelineManager::enclosing() const {
    // Compared, never followed, until found above the root: it may be gone since the read.
    for (Node* above = m_root ? m_root->parent() : nullptr; above; above = above->parent()) {
        if (above == m_enclosing) {
            return above;
        }
    }
    return nullptr;
}

void TimelineManager::step(float dt) {
    if (!m_root || !m_root->isRunning()) {
        return;
    }
    Rc<TimelineManager> kept(this);
    const unsigned generation = m_generation;
    m_run->elapsed += dt;
    const Timeline& timeline = *m_run->timeline;
    const bool ending = m_run->elapsed >= timeline.duration - kTolerance;
    while (m_run->nextEvent < timeline.events.size() &&
           (ending || timeline.events[m_run->nextEvent].time <= m_run->elapsed + kTolerance)) {
        fire(m_run->nextEvent++);
        if (m_generation != generation) {
            return;
        }
    }
    if (ending) {
        sample(timeline.duration);
        finish();
    } else {
        sample(m_run->elapsed);
    }
}

void TimelineManager::fire(std::size_t index) {
    const TimelineEvent& event = m_run->timeline->events[index];
    if (event.sound) {
        if (TimelineSoundHook* hook = SceneReader::soundHook()) {
            hook->playSoundFile(event.text);
        } else {
            SoundEngine::shared().playEffect(event.text, false);
        }
        return;
    }
    // A copy: the handler may end the run, which drops the run's handlers.
    const TimelineCallback callback = m_run->handlers[index];
    if (callback.fn) {
        callback.fn(m_root);
    }
}

void TimelineManager::sample(double time) const {
    for (const TimelineTrack& track : m_run->timeline->tracks) {
        track.apply(time);
    }
}

void TimelineManager::finish() {
    const std::string name = m_runningName;
    endRun();
    m_lastCompleted = name;
    if (std::function<void()> completion = m_completion) {
        completion();
    }
}

void TimelineManager::endRun() {
    if (!m_run) {
        return;
    }
    // Off the lists before the handlers' receivers go: their destructors may run timelines.
    std::optional<Run> ended = std::move(m_run);
    m_run.reset();
    m_runningName.clear();
    ++m_generation;
    std::erase(running(), this);
}

}  // namespace engine
