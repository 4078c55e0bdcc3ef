/*
 * Sets the position in one update, and does nothing without a target.
 */
#include "Place.h"

#include "engine/nodes/Node.h"

namespace engine {

Place* Place::create(Point position) {
    return autoreleased(new Place(position));
}

void Place::update(float) {
    if (Node* node = target()) {
        node->setPosition(m_position);
    }
}

}  // namespace engine
