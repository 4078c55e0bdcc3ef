#pragma once
// Named callbacks run after a delay and then again at a fixed interval, driven by the
// runtime's per-frame Update. Times are device wall-clock seconds (KQClock). Main thread only.
//
//   manager.AddTask(60, "Week event rank list", [] { RefreshRankList(); });
//   manager.Update();  // every frame

#include <cstdint>
#include <functional>
#include <list>
#include <string>

class KQScheduleManager {
public:
    struct TASK {
        std::string name;
        std::function<void()> fn;
        int32_t due;       // device seconds since 1970 of the next run
        int32_t interval;  // seconds between runs
    };

    // A new task runs first after the seconds and then every seconds. An existing name gets
    // the new callback and runs next after the seconds; its interval stays. An empty
    // callback is logged and changes nothing.
    void AddTask(int32_t seconds, const std::string& name, std::function<void()> fn);
    // Removes every task with the name.
    void RemoveTask(const std::string& name);
    // Runs the tasks that are due, in the order they were added; each then runs next after
    // its interval from now. Callbacks may add and remove tasks.
    void Update();

private:
    std::list<TASK> m_tasks;
};
