/*
 * Typed reads of a custom property: each getter asks the variant for exactly its own alternative
 * and fails on a mismatch. Nothing is converted, so an int 3 read with asFloat() fails instead of
 * giving 3.0.
 */
#include "Value.h"

#include "engine/EngineFail.h"

namespace engine {

namespace {

template <class T>
const T& held(const std::variant<float, int, bool, std::string>& value, const char* type) {
    if (const T* found = std::get_if<T>(&value)) {
        return *found;
    }
    fail(std::string("custom property read as ") + type + " but holds another type");
}

}  // namespace

float Value::asFloat() const {
    return held<float>(m_value, "float");
}

int Value::asInt() const {
    return held<int>(m_value, "int");
}

bool Value::asBool() const {
    return held<bool>(m_value, "bool");
}

const std::string& Value::asString() const {
    return held<std::string>(m_value, "string");
}

}  // namespace engine
