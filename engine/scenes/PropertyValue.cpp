/*
 * Reads one JSON value as the type a loader asks for and answers nothing when the shape does not
 * fit, so a caller can tell a wrong value from a zero one. The plain readings rest on numberOf,
 * byteOf and pairOf, which hold the range rules. Handler readings go further: they pick a target
 * object and ask it for the handler by name. The JSON and the targets are only pointed at.
 */
#include "PropertyValue.h"

#include <json/value.h>

#include <cmath>

#include "engine/EngineLog.h"
#include "engine/Object.h"

namespace engine {

namespace {

constexpr double kLargest = 1e7;

std::optional<float> numberOf(const Json::Value& value) {
    if (!value.isNumeric() || value.isBool()) {
        return std::nullopt;
    }
    // The checks are made on the double, before the cast narrows it. 1e7 itself passes, and whole
    // numbers up to there are exact as floats, being below 2^24.
    const double number = value.asDouble();
    if (!std::isfinite(number) || std::fabs(number) > kLargest) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<int> byteOf(const Json::Value& value) {
    // isInt stands before asInt because JsonCpp treats asInt on a number outside the int range as
    // an error. 255 passes; 256, -1, 12.5 and true do not.
    if (!value.isIntegral() || value.isBool() || !value.isInt() || value.asInt() < 0 ||
        value.asInt() > 255) {
        return std::nullopt;
    }
    return value.asInt();
}

std::optional<Point> pairOf(const Json::Value& value) {
    if (!value.isArray() || value.size() != 2) {
        return std::nullopt;
    }
    const std::optional<float> x = numberOf(value[0]);
    const std::optional<float> y = numberOf(value[1]);
    if (!x || !y) {
        return std::nullopt;
    }
    return Point{*x, *y};
}

}  // namespace

// Keeps the addresses of value and targets, so both must outlive this object and whatever member()
// and items() make from it.
PropertyValue::PropertyValue(const Json::Value& value, std::string where, Size parentSize,
                             const HandlerTargets* targets)
    : m_value(&value), m_where(std::move(where)), m_parentSize(parentSize), m_targets(targets) {}

std::optional<float> PropertyValue::number() const {
    return numberOf(*m_value);
}

std::optional<int> PropertyValue::integer() const {
    if (!m_value->isInt() || m_value->isBool() || !m_value->isIntegral()) {
        return std::nullopt;
    }
    return m_value->asInt();
}

std::optional<bool> PropertyValue::boolean() const {
    if (!m_value->isBool()) {
        return std::nullopt;
    }
    return m_value->asBool();
}

std::optional<std::string> PropertyValue::text() const {
    if (!m_value->isString()) {
        return std::nullopt;
    }
    return m_value->asString();
}

std::optional<Point> PropertyValue::point() const {
    return pairOf(*m_value);
}

std::optional<Point> PropertyValue::scale() const {
    // A lone number is tried first: 2 gives (2, 2), while [2, 3] falls through to the pair.
    if (const std::optional<float> both = numberOf(*m_value)) {
        return Point{*both, *both};
    }
    return pairOf(*m_value);
}

std::optional<Size> PropertyValue::size() const {
    const std::optional<Point> pair = pairOf(*m_value);
    if (!pair || pair->x < 0 || pair->y < 0) {
        return std::nullopt;
    }
    return Size{pair->x, pair->y};
}

std::optional<Color3B> PropertyValue::color() const {
    if (!m_value->isArray() || m_value->size() != 3) {
        return std::nullopt;
    }
    const std::optional<int> r = byteOf((*m_value)[0]);
    const std::optional<int> g = byteOf((*m_value)[1]);
    const std::optional<int> b = byteOf((*m_value)[2]);
    if (!r || !g || !b) {
        return std::nullopt;
    }
    return Color3B{static_cast<std::uint8_t>(*r), static_cast<std::uint8_t>(*g),
                   static_cast<std::uint8_t>(*b)};
}

std::optional<std::uint8_t> PropertyValue::opacity() const {
    const std::optional<int> byte = byteOf(*m_value);
    if (!byte) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*byte);
}

std::optional<PropertyValue> PropertyValue::member(const std::string& key) const {
    // The type is tested first since JsonCpp allows member lookups only on objects and null.
    if (!m_value->isObject() || !m_value->isMember(key)) {
        return std::nullopt;
    }
    return PropertyValue((*m_value)[key], m_where, m_parentSize, m_targets);
}

// An empty list and a value that is no list both give an empty result; a caller that must tell
// them apart has to look at json().
std::vector<PropertyValue> PropertyValue::items() const {
    std::vector<PropertyValue> result;
    if (m_value->isArray()) {
        for (const Json::Value& item : *m_value) {
            result.emplace_back(item, m_where, m_parentSize, m_targets);
        }
    }
    return result;
}

// Has two kinds of "none": no optional means the reference is malformed, an optional holding an
// empty Handler means it is well formed but leads to no handler. The member pointer chooses which
// resolver method is asked.
template <class Handler>
std::optional<Handler> PropertyValue::handler(
    Handler (HandlerResolver::*resolve)(Object*, const std::string&), const char* kind) const {
    const auto reference = handlerReference();
    if (!reference) {
        return std::nullopt;
    }
    const auto& [name, target] = *reference;
    if (!target) {
        return Handler{};
    }
    auto* resolver = dynamic_cast<HandlerResolver*>(target);
    if (!resolver) {
        log(kLogWarning, m_where + ": " + kind + " handler \"" + name +
                             "\" not bound: its target resolves no handlers");
        return Handler{};
    }
    Handler found = (resolver->*resolve)(target, name);
    if (!found) {
        log(kLogInfo, m_where + ": no " + kind + " handler \"" + name + "\"");
    }
    return found;
}

std::optional<MenuHandler> PropertyValue::menuHandler() const {
    return handler(&HandlerResolver::resolveMenuHandler, "menu");
}

std::optional<ControlHandler> PropertyValue::controlHandler() const {
    return handler(&HandlerResolver::resolveControlHandler, "control");
}

std::optional<std::pair<std::string, Object*>> PropertyValue::handlerReference() const {
    if (!m_value->isObject() || !(*m_value)["name"].isString()) {
        return std::nullopt;
    }
    // A missing "target" reads as null, equals none of the three words and is refused.
    const Json::Value& target = (*m_value)["target"];
    if (target != "root" && target != "owner" && target != "enclosing") {
        return std::nullopt;
    }
    // Stays null when no targets were given or the named one is absent; the reference still counts
    // as well formed.
    Object* object = nullptr;
    if (m_targets) {
        object = target == "owner"       ? m_targets->owner
                 : target == "enclosing" ? m_targets->enclosing
                                         : m_targets->root;
    }
    return std::pair{(*m_value)["name"].asString(), object};
}

}  // namespace engine
