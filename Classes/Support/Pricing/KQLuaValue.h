#pragma once
// A value passed between the game and a pricing script: nil, a number, a boolean or a text.
//
//   std::map<std::string, KQLuaValue> input{{"pay", KQLuaValue::Boolean(true)}};

#include <string>

class KQLuaValue {
public:
    enum Kind { KIND_NIL = 0, KIND_NUMBER = 1, KIND_BOOLEAN = 2, KIND_STRING = 3 };

    KQLuaValue() = default;
    static KQLuaValue Number(double number);
    static KQLuaValue Boolean(bool boolean);
    static KQLuaValue String(std::string text);

    Kind GetKind() const { return m_eKind; }
    double GetNumber() const { return m_dNumber; }
    bool GetBoolean() const { return m_bBoolean; }
    // The text of a string value; empty for the other kinds.
    const std::string& GetString() const { return m_strText; }
    // "nil", a number's "%f" form, "true" or "false", or the string itself.
    std::string GetText() const;

private:
    Kind m_eKind = KIND_NIL;
    double m_dNumber = 0.0;
    bool m_bBoolean = false;
    std::string m_strText;
};
