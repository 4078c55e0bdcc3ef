#pragma once
// The timelines of one scene file's root (its user object; it does not retain the root).
//
// run(name) abandons a running timeline (no completion), asks the callbacks' targets for
// their handlers (at every run: a handler's receiver is retained until the run ends) and
// applies the tracks' values at 0. Then, in the scheduler's timeline pass of each tick while
// the root is on the running scene: the elapsed time grows by dt; keyframes due by then fire
// in order (a callback calls its handler with the root; a sound goes to the sound hook of
// SceneReader, else to SoundEngine::playEffect(file, false)); the tracks are sampled. At the
// duration the rest fire, the end values apply, the running name clears, the last completed
// name is set and then the completion callback runs (it may run another timeline). A handler
// that runs or stops a timeline of the same manager ends that manager's pass. A detached root
// stands still; the root's cleanup abandons the run. Render thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/scenes/HandlerResolver.h"
#include "engine/scenes/Timeline.h"

namespace engine {

class Node;

class TimelineManager : public Object {
public:
    // For the reader: the manager of a file's root; the owner (not retained) is the read's.
    static TimelineManager* create(Node* root, Object* owner);
    ~TimelineManager() override;

    // False (logged) when the name is unknown or the root is gone; tween is not used.
    bool run(const std::string& name, float tween = 0);
    // "" when none runs.
    const std::string& runningName() const { return m_runningName; }
    const std::string& autoPlayName() const { return m_autoPlay; }
    bool has(const std::string& name) const;
    // Seconds; 0 when unknown.
    float duration(const std::string& name) const;
    std::vector<std::string> names() const;
    void setCompletionCallback(std::function<void()> callback);
    void clearCompletionCallback();
    const std::string& lastCompletedName() const { return m_lastCompleted; }
    // Abandons the run: nothing more fires, no completion.
    void stop();
    // Null once the root is destroyed or holds another user object.
    Node* root() const { return m_root; }

    // Filled by the reader.
    void addTimeline(Timeline timeline);
    Timeline* timeline(const std::string& name);
    void setAutoPlayName(const std::string& name) { m_autoPlay = name; }
    // The target of "enclosing" callbacks (not retained: an ancestor of the root, asked only
    // while it still is one).
    void setEnclosing(Object* enclosing) { m_enclosing = enclosing; }

    // Told by the root: its cleanup, and its end or its taking another user object.
    void rootCleanedUp() { stop(); }
    void rootGone();

    // The scheduler's timeline pass: every running manager in start order.
    static void tickAll(float dt);

private:
    struct Run {
        const Timeline* timeline = nullptr;
        double elapsed = 0;
        std::size_t nextEvent = 0;
        // Per event, the handler of a callback (empty for sounds and unresolved ones).
        std::vector<TimelineCallback> handlers;
    };

    TimelineManager(Node* root, Object* owner) : m_root(root), m_owner(owner) {}

    TimelineCallback resolve(const Timeline& timeline, const TimelineEvent& event) const;
    void step(float dt);
    void fire(std::size_t index);
    void sample(double time) const;
    void finish();
    void endRun();

    Object* enclosing() const;

    Node* m_root;
    Object* m_owner;
    Object* m_enclosing = nullptr;
    std::vector<Timeline> m_timelines;
    std::string m_autoPlay;
    std::optional<Run> m_run;
    std::string m_runningName;
    std::string m_lastCompleted;
    std::function<void()> m_completion;
    // Changes whenever a run starts or ends: a pass notices that a handler did either.
    unsigned m_generation = 0;
};

}  // namespace engine
