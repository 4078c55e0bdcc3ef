#pragma once
// What one draw of a node puts on screen, recorded in plain values: the texture by its GL
// name and the program by its cache key, vertices in world (design) units.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

// Blend factors by their GL values.
constexpr unsigned kBlendZero = 0;
constexpr unsigned kBlendOne = 1;
constexpr unsigned kBlendSourceAlpha = 0x0302;
constexpr unsigned kBlendOneMinusSourceAlpha = 0x0303;

struct BlendFunc {
    unsigned source = kBlendOne;
    unsigned destination = kBlendOneMinusSourceAlpha;

    bool operator==(const BlendFunc&) const = default;
};

struct DrawRecord {
    std::uint64_t nodeId = 0;
    std::string nodeClass;
    std::string kind;      // "color", "sprite", "label", ...
    unsigned texture = 0;  // GL name; 0 for none
    std::string program;   // program cache key
    BlendFunc blend;
    std::vector<Point> vertices;
    // Of the texture's region each vertex shows, 0..1 with the top row at 0; empty: the
    // whole texture over each quad. Drawn, not listed.
    std::vector<Point> texCoords;
    Color4B color;
    std::string text;
    std::optional<Rect> scissor;  // world rectangle, when clipped
    int clip = 0;                 // the innermost stencil clip, 0 for none
    int target = 0;               // the render target, 0 for the screen
};

}  // namespace engine
