/*
 * Detaches the target in one update. Removal with cleanup can stop this very action, so nothing
 * follows the call.
 */
#include "RemoveFromParent.h"

#include "engine/nodes/Node.h"

namespace engine {

RemoveFromParent* RemoveFromParent::create(bool cleanup) {
    return autoreleased(new RemoveFromParent(cleanup));
}

void RemoveFromParent::update(float) {
    if (Node* node = target()) {
        node->removeFromParent(m_cleanup);
    }
}

}  // namespace engine
