#pragma once
// One standard property of a scene-file entry as a loader sees it: typed readings of the
// value (nothing when it has another shape), where it was read (for log lines) and the size
// of the parent it is relative to. Numbers are finite and within +-1e7; sizes are not
// negative; colours are three bytes, opacities one.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace Json {
class Value;
}

namespace engine {

class PropertyValue {
public:
    PropertyValue(const Json::Value& value, std::string where, Size parentSize);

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

    const Json::Value& json() const { return *m_value; }

private:
    const Json::Value* m_value;
    std::string m_where;
    Size m_parentSize;
};

}  // namespace engine
