#pragma once
// Runs game functions from the engine's scheduler (engine::Scheduler::shared()), on the
// render thread; call these from the render thread only (other threads use the SDK's
// message queue). Neither needs a drained autorelease pool: the scheduler owns the callers.

#include <functional>

class QorEngineAdapter {
public:
    // Every frame (interval 0, not paused) for the rest of the process.
    static void SetupCallbackOnFrame(std::function<void()> function);
    // Once, at the next scheduler tick; the caller object is destroyed after the run.
    static void AsyncCall(std::function<void()> function);
};
