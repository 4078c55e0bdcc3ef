/*
 * Supplies the defaults that end a loader chain; since kind() is virtual, the warning names the
 * kind of the actual loader.
 */
#include "Loader.h"

#include "engine/EngineLog.h"
#include "engine/scenes/PropertyValue.h"

namespace engine {

void Loader::prepareNode(Node*, Size) {}

bool Loader::applyProperty(Node*, const std::string& name, const PropertyValue& value) {
    log(kLogWarning,
        value.where() + ": unknown property \"" + name + "\" of kind " + kind() + " ignored");
    return true;
}

}  // namespace engine
