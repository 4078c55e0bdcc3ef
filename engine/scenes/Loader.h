#pragma once
// What the scene reader asks of the loader of a class: the kind of the class's entries, a new
// node, and the kind's standard properties applied to it. A game class's loader derives from
// the loader of its kind (NodeKindLoader, LayerKindLoader, ...) and overrides createNode to
// return Class::create(); to handle a property itself it overrides applyProperty, handles or
// skips its names and passes the rest to the base. Loaders have no state; the registry
// retains them.

#include <string>

#include "engine/Object.h"
#include "engine/math/Geometry.h"

namespace engine {

class Node;
class PropertyValue;

class Loader : public Object {
public:
    // The "kind" an entry of the class must carry ("node", "layer", ...).
    virtual std::string kind() const = 0;
    // A new autoreleased node, or null when it cannot be made.
    virtual Node* createNode() = 0;
    // Before the properties: what the kind's nodes take from their place (layers fill their
    // parent). The base does nothing.
    virtual void prepareNode(Node* node, Size parentSize);
    // False when the value has the wrong type for the name. The base is reached by names no
    // loader of the chain knows: it warns, naming the place, and answers true.
    virtual bool applyProperty(Node* node, const std::string& name, const PropertyValue& value);
};

}  // namespace engine
