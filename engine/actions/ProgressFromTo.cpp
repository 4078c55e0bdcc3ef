/*
 * Drives a progress node's percentage between two fixed values, whatever it shows beforehand.
 * start() and update() both reach the node through the checked cast in progressOf().
 */
#include "ProgressFromTo.h"

#include <string>

#include "engine/EngineFail.h"
#include "engine/nodes/ProgressNode.h"

namespace engine {

namespace {

ProgressNode& progressOf(Node& node) {
    auto* progress = dynamic_cast<ProgressNode*>(&node);
    if (!progress) {
        fail("ProgressFromTo on node " + std::to_string(node.objectId()) +
             ", which is no progress node");
    }
    return *progress;
}

}  // namespace

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    return autoreleased(new ProgressFromTo(duration, from, to));
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration(), m_from, m_to);
}

Action* ProgressFromTo::reverse() const {
    return create(duration(), m_to, m_from);
}

void ProgressFromTo::start(Node* target) {
    // Called only for its check, so a wrong node fails before the base class takes it as target.
    progressOf(*target);
    TimedAction::start(target);
}

void ProgressFromTo::update(float t) {
    if (Node* node = target()) {
        // From 20 to 80, t = 0.25 gives 35.
        progressOf(*node).setPercentage(m_from + (m_to - m_from) * t);
    }
}

}  // namespace engine
