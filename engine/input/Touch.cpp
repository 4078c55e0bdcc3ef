/*
 * Tracks where a finger started, was and is now, and converts its current location into a node's
 * coordinates on request.
 */
#include "Touch.h"

#include "engine/nodes/Node.h"

namespace engine {

Touch::Touch(int id, Point location)
    : m_id(id), m_location(location), m_previousLocation(location), m_startLocation(location) {}

Point Touch::locationIn(const Node& node) const {
    return node.toLocal(m_location);
}

void Touch::moveTo(Point location) {
    m_previousLocation = m_location;
    m_location = location;
}

}  // namespace engine
