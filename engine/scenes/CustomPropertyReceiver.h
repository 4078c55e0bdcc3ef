#pragma once
// A node that takes the "custom" properties of its scene-file entry. The answer says whether
// the name was its own; the reader warns about the others.

#include <string>

#include "engine/scenes/Value.h"

namespace engine {

class CustomPropertyReceiver {
public:
    virtual ~CustomPropertyReceiver() = default;
    virtual bool setCustomProperty(const std::string& name, const Value& value) = 0;
};

}  // namespace engine
