#pragma once
// A text as an object, for slots that hold objects (a node's user object, an ObjectMap).

#include <string>

#include "engine/Object.h"

namespace engine {

class BoxedString : public Object {
public:
    static BoxedString* create(std::string text);

    const std::string& text() const { return m_text; }

private:
    explicit BoxedString(std::string text) : m_text(std::move(text)) {}

    std::string m_text;
};

}  // namespace engine
