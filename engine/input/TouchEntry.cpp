/*
 * Records which touches one handler holds and decides where its entry stands in the dispatch
 * order. Touches are matched by pointer, not by id, so an ended touch and a later one with the
 * same id stay distinct.
 */
#include "TouchEntry.h"

#include <algorithm>

namespace engine {

TouchEntry::TouchEntry(TouchHandler* handler, int priority, bool swallows, std::uint64_t order)
    : m_handler(handler), m_priority(priority), m_swallows(swallows), m_order(order) {}

bool TouchEntry::holds(const Touch* touch) const {
    return std::any_of(m_claimed.begin(), m_claimed.end(),
                       [touch](const Rc<Touch>& held) { return held.get() == touch; });
}

void TouchEntry::claim(Touch* touch) {
    if (!holds(touch)) {
        // Retains the touch until unclaim; the check above keeps it to one reference per touch.
        m_claimed.emplace_back(touch);
    }
}

bool TouchEntry::comesBefore(const TouchEntry& other) const {
    if (m_priority != other.m_priority) {
        return m_priority < other.m_priority;
    }
    return m_order < other.m_order;
}

void TouchEntry::unclaim(const Touch* touch) {
    std::erase_if(m_claimed, [touch](const Rc<Touch>& held) { return held.get() == touch; });
}

}  // namespace engine
