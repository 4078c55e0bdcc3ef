#pragma once
// One live particle. Positions are in the emitter's coordinates, relative to where the
// emitter stood when the particle was born (Free) or to the emitter itself (Relative).

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

struct Particle {
    Point position;
    Point velocity;   // points per second
    Point emittedAt;  // the emitter's position in its parent when born
    Color4F color;
    Color4F deltaColor;  // per second
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float radialAccel = 0;
    float tangentialAccel = 0;
    float timeToLive = 0;
};

}  // namespace engine
