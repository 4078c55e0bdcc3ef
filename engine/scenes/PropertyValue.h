#pragma once
// One standard property of a scene-file entry as a loader sees it: typed readings of the
// value (nothing when it has another shape), where it was read (for log lines) and the size
// of the parent it is relative to. Numbers are finite and within +-1e7; sizes are not
// negative; colours are three bytes, opacities one.
//
// Handler properties ("onClick", "events") reach the loader after the custom properties,
// with the targets of the read: menuHandler and controlHandler read {"name", "target"} and
// ask the target "root" or "owner" (a HandlerResolver) for the handler. An empty handler
// means none (a missing owner, or no answer: logged).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/HandlerResolver.h"

namespace Json {
class Value;
}

namespace engine {

// What a member or a handler names: the file's root, the read's owner, or the nearest node
// above the entry, in its file, that binds members (a class that builds its own subtree, such
// as a strip inside a dialog).
enum class BindingTarget { Root, Owner, Enclosing };

// The objects the targets name while an entry's handlers are resolved.
struct HandlerTargets {
    Object* root = nullptr;
    Object* owner = nullptr;
    Object* enclosing = nullptr;
};

class PropertyValue {
public:
    PropertyValue(const Json::Value& value, std::string where, Size parentSize,
                  const HandlerTargets* targets = nullptr);

    // "scene file "X.ccbi" entry root.children[0]": the place, for log lines.
    const std::string& where() const { return m_where; }
    Size parentSize() const { return m_parentSize; }

    std::optional<float> number() const;
    std::optional<int> integer() const;
    std::optional<bool> boolean() const;
    std::optional<std::string> text() const;
    // [x, y].
    std::optional<Point> point() const;
    // A number s for (s, s), or [x, y].
    std::optional<Point> scale() const;
    // [w, h], both >= 0.
    std::optional<Size> size() const;
    // [r, g, b] of integers 0..255.
    std::optional<Color3B> color() const;
    // An integer 0..255.
    std::optional<std::uint8_t> opacity() const;
    // A member of an object, with the same place and targets.
    std::optional<PropertyValue> member(const std::string& key) const;
    // The items of a list (none for anything else).
    std::vector<PropertyValue> items() const;
    // Nothing when the value is not {"name": text, "target": "root", "owner" or "enclosing"}.
    std::optional<MenuHandler> menuHandler() const;
    std::optional<ControlHandler> controlHandler() const;

    const Json::Value& json() const { return *m_value; }

private:
    // The name and the target of a handler reference, or nothing.
    std::optional<std::pair<std::string, Object*>> handlerReference() const;
    template <class Handler>
    std::optional<Handler> handler(Handler (HandlerResolver::*resolve)(Object*, const std::string&),
                                   const char* kind) const;

    const Json::Value* m_value;
    std::string m_where;
    Size m_parentSize;
    const HandlerTargets* m_targets;
};

}  // namespace engine
