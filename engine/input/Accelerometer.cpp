/*
 * Keeps a list of handlers and passes each reading to them. deliver walks a copy of the list, so a
 * handler may add or remove handlers, itself included, from inside onAcceleration.
 */
#include "Accelerometer.h"

#include <algorithm>

#include "engine/EngineFail.h"
#include "engine/input/AccelerationHandler.h"

namespace engine {

namespace {

std::unique_ptr<Accelerometer> g_shared;

}  // namespace

Accelerometer& Accelerometer::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<Accelerometer>();
    }
    return *g_shared;
}

void Accelerometer::purgeShared() {
    g_shared.reset();
}

void Accelerometer::inject(float x, float y, float z) {
    shared().deliver(x, y, z);
}

void Accelerometer::add(AccelerationHandler* handler) {
    if (has(handler)) {
        fail("acceleration handler registered twice");
    }
    // The entry is shared so that a mark set by remove is also seen through the copy deliver is
    // walking.
    m_entries.push_back(std::make_shared<Entry>(Entry{handler}));
}

void Accelerometer::remove(AccelerationHandler* handler) {
    // A delivery under way keeps the entry in its copy of the list; the flag skips it.
    for (const auto& entry : m_entries) {
        entry->removed = entry->removed || entry->handler == handler;
    }
    std::erase_if(m_entries, [](const auto& entry) { return entry->removed; });
}

// Answers false as soon as remove returns, so a handler can be added again during a delivery; its
// new entry is not in that walk.
bool Accelerometer::has(const AccelerationHandler* handler) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [handler](const auto& entry) { return entry->handler == handler; });
}

void Accelerometer::deliver(float x, float y, float z) {
    // Copies the pointers, not the entries: erased entries stay alive until the walk ends, and
    // push_back cannot invalidate the loop.
    const auto walk = m_entries;
    for (const auto& entry : walk) {
        if (!entry->removed) {
            entry->handler->onAcceleration(x, y, z);
        }
    }
}

}  // namespace engine
