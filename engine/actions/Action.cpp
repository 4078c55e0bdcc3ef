/*
 * Keeps the target pointer, without retaining it, from start to stop; non-null means running.
 */
#include "Action.h"

#include "engine/EngineFail.h"

namespace engine {

void Action::start(Node* target) {
    if (!target) {
        fail("Action started without a target");
    }
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

}  // namespace engine
