/*
 * Does its whole work in one step; start() makes it ready to run again.
 */
#include "InstantAction.h"

namespace engine {

void InstantAction::start(Node* target) {
    Action::start(target);
    m_done = false;
}

void InstantAction::step(float) {
    // Set before update(), so a restart from inside it is not marked done afterwards.
    m_done = true;
    update(1);
}

}  // namespace engine
