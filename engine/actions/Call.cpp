/*
 * Runs a stored function when the instant's step calls update(1). An empty function is refused at
 * creation, so update() can call it without a check.
 */
#include "Call.h"

#include "engine/EngineFail.h"

namespace engine {

Call* Call::create(std::function<void()> function) {
    if (!function) {
        fail("Call without a function");
    }
    return autoreleased(new Call(std::move(function)));
}

// After a stop there is no target, and the function is not called.
void Call::update(float) {
    if (target()) {
        m_function();
    }
}

CallWithNode* CallWithNode::create(std::function<void(Node*)> function) {
    if (!function) {
        fail("CallWithNode without a function");
    }
    return autoreleased(new CallWithNode(std::move(function)));
}

void CallWithNode::update(float) {
    if (Node* node = target()) {
        m_function(node);
    }
}

}  // namespace engine
