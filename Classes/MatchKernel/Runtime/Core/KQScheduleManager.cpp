#include "Classes/MatchKernel/Runtime/Core/KQScheduleManager.h"

#include <utility>
#include <vector>

#include "Classes/Base/KQClock.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

int32_t DeviceSeconds() {
    return static_cast<int32_t>(KQClock::Get().WallSeconds());
}

}  // namespace

void KQScheduleManager::AddTask(int32_t seconds, const std::string& name,
                                std::function<void()> fn) {
    if (!fn) {
        // It would throw at its first run, from the frame update.
        QorLog(2, "%s, task %s has no callback and is not added", "AddTask", name.c_str());
        return;
    }
    const int32_t due = DeviceSeconds() + seconds;
    for (TASK& task : m_tasks) {
        if (task.name == name) {
            task.fn = std::move(fn);
            task.due = due;
            return;
        }
    }
    m_tasks.push_back(TASK{name, std::move(fn), due, seconds});
}

void KQScheduleManager::RemoveTask(const std::string& name) {
    m_tasks.remove_if([&name](const TASK& task) { return task.name == name; });
}

void KQScheduleManager::Update() {
    const int32_t now = DeviceSeconds();
    // Copies, so that a callback may change the task list (its own task included).
    std::vector<TASK> due;
    for (TASK& task : m_tasks) {
        if (now >= task.due) {
            due.push_back(task);
            task.due = now + task.interval;
        }
    }
    for (const TASK& task : due) {
        task.fn();
    }
}
