#pragma once
// The node a kind's loader works on, as the class the kind needs: a loader whose createNode
// gives another class is a programming error.

#include <string>

#include "engine/EngineFail.h"
#include "engine/nodes/Node.h"

namespace engine {

template <class T>
T& loadedNodeAs(Node* node, const char* kind) {
    auto* typed = dynamic_cast<T*>(node);
    if (!typed) {
        fail(std::string("a ") + kind + " loader made node " + std::to_string(node->objectId()) +
             ", which is not a " + kind);
    }
    return *typed;
}

}  // namespace engine
