#pragma once
// Colours as bytes: Color3B for tints, Color4B with opacity for drawn records.

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
};

inline bool operator==(Color3B a, Color3B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

inline bool operator==(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Colours as floats (0..1), as particles blend them.
struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

inline bool operator==(Color4F a, Color4F b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace engine
