#pragma once
// A custom property of a scene-file entry: {"type": "float" | "int" | "bool" | "string",
// "value": ...}. The getters answer the value as its own type; asking another type is misuse.

#include <string>
#include <variant>

namespace engine {

class Value {
public:
    enum class Type { Float, Int, Bool, String };

    explicit Value(float number) : m_value(number) {}
    explicit Value(int number) : m_value(number) {}
    explicit Value(bool flag) : m_value(flag) {}
    explicit Value(std::string text) : m_value(std::move(text)) {}

    Type type() const { return static_cast<Type>(m_value.index()); }
    float asFloat() const;
    int asInt() const;
    bool asBool() const;
    const std::string& asString() const;

private:
    std::variant<float, int, bool, std::string> m_value;
};

}  // namespace engine
