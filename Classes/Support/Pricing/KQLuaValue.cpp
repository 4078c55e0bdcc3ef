/*
 * Builds each kind of value from a default one, which is nil, by setting the kind and the one
 * field that belongs to it; the other fields keep their defaults, so a getter of the wrong kind
 * answers 0, false or empty text.
 */
#include "KQLuaValue.h"

#include <utility>

#include "Classes/Base/KQStringFormat.h"

KQLuaValue KQLuaValue::Number(double number) {
    KQLuaValue value;
    value.m_eKind = KIND_NUMBER;
    value.m_dNumber = number;
    return value;
}

KQLuaValue KQLuaValue::Boolean(bool boolean) {
    KQLuaValue value;
    value.m_eKind = KIND_BOOLEAN;
    value.m_bBoolean = boolean;
    return value;
}

KQLuaValue KQLuaValue::String(std::string text) {
    KQLuaValue value;
    value.m_eKind = KIND_STRING;
    value.m_strText = std::move(text);
    return value;
}

// A whole number still gets six decimals from "%f": 3 gives "3.000000".
std::string KQLuaValue::GetText() const {
    switch (m_eKind) {
        case KIND_NUMBER:
            return FormatStr("%f", m_dNumber);
        case KIND_BOOLEAN:
            return m_bBoolean ? "true" : "false";
        case KIND_STRING:
            return m_strText;
        case KIND_NIL:
            break;
    }
    return "nil";
}
