#pragma once
// A touch handler's registration with the TouchDispatcher: its priority, whether it swallows
// the touches it claims, and the touches it holds. A handler that cancels a touch for the
// others takes it over with claim (stealing):
//
//   dispatcher.cancel({touch});
//   dispatcher.entryFor(this)->claim(touch);

#include <cstdint>
#include <vector>

#include "engine/Rc.h"
#include "engine/input/Touch.h"

namespace engine {

class TouchHandler;

class TouchEntry {
public:
    TouchEntry(TouchHandler* handler, int priority, bool swallows, std::uint64_t order);

    TouchHandler* handler() const { return m_handler; }
    int priority() const { return m_priority; }
    bool swallows() const { return m_swallows; }

    // The touches held, in the order claimed.
    const std::vector<Rc<Touch>>& claimed() const { return m_claimed; }
    bool holds(const Touch* touch) const;
    // Makes the handler a holder of the touch (nothing when it holds it already).
    void claim(Touch* touch);

private:
    friend class TouchDispatcher;

    // Ascending priority, ties by registration.
    bool comesBefore(const TouchEntry& other) const;
    void unclaim(const Touch* touch);

    TouchHandler* const m_handler;
    int m_priority;
    const bool m_swallows;
    const std::uint64_t m_order;
    bool m_removed = false;
    std::vector<Rc<Touch>> m_claimed;
};

}  // namespace engine
