/*
 * Switches the target's visibility in a single update. Reversing gives the opposite instant, not
 * the visibility the node had before.
 */
#include "Show.h"

#include "engine/nodes/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleased(new Show);
}

// Defined here because the header declares Hide only after Show.
Action* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (Node* node = target()) {
        node->setVisible(true);
    }
}

Hide* Hide::create() {
    return autoreleased(new Hide);
}

void Hide::update(float) {
    if (Node* node = target()) {
        node->setVisible(false);
    }
}

}  // namespace engine
