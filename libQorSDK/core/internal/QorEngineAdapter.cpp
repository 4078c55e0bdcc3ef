#include "QorEngineAdapter.h"

#include <utility>

#include "QorAsyncCaller.h"
#include "QorFrameCaller.h"
#include "engine/Rc.h"
#include "engine/Scheduler.h"

namespace {

// Schedules the caller with interval 0, no delay, not paused. The scheduler retains it while
// the entry lasts, so it holds the only count once `caller` goes out of scope.
void ScheduleCaller(const engine::Rc<QorFunctionCaller>& caller, unsigned times) {
    QorFunctionCaller* target = caller.get();
    // Each caller has one entry, so one name serves them all.
    engine::Scheduler::shared().schedule(
        target, "QorCaller", [target](float dt) { target->Call(dt); }, 0.0f, times, 0.0f, false);
}

}  // namespace

void QorEngineAdapter::SetupCallbackOnFrame(std::function<void()> function) {
    ScheduleCaller(engine::makeRc<QorFrameCaller>(std::move(function)),
                   engine::Scheduler::kForever);
}

void QorEngineAdapter::AsyncCall(std::function<void()> function) {
    ScheduleCaller(engine::makeRc<QorAsyncCaller>(std::move(function)), 1);
}
