#pragma once
// What an emitter is made of: every property a particle file or a scene file's "emitter" can
// set, under the same names. Variances are half-widths: a value v with variance w is drawn
// from [v - w, v + w). Angles and spins in degrees, speeds and accelerations in points per
// second, colours as floats.
//
//   {"texture": "gfx/star.png", "duration": 0.5, "emissionRate": 40, "maxParticles": 20,
//    "life": 1, "lifeVar": 0.2, "angle": 90, "speed": 100, "gravity": [0, -200],
//    "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0], "positionType": "relative"}

#include <json/json.h>

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/DrawRecord.h"

namespace engine {

enum class ParticlePositionType { Free, Relative };

struct EmitterConfig {
    std::string texture;
    float duration = -1;  // seconds of emission, -1 endless
    float emissionRate = 10;
    int maxParticles = 50;
    float life = 1;
    float lifeVar = 0;
    float angle = 90;
    float angleVar = 0;
    float speed = 0;
    float speedVar = 0;
    Point gravity;
    float radialAccel = 0;
    float radialAccelVar = 0;
    float tangentialAccel = 0;
    float tangentialAccelVar = 0;
    float startSize = 10;
    float startSizeVar = 0;
    float endSize = -1;  // -1: the start size throughout
    float endSizeVar = 0;
    float startSpin = 0;
    float startSpinVar = 0;
    float endSpin = 0;
    float endSpinVar = 0;
    Color4F startColor;
    Color4F startColorVar{0, 0, 0, 0};
    Color4F endColor;
    Color4F endColorVar{0, 0, 0, 0};
    Point positionVar;
    ParticlePositionType positionType = ParticlePositionType::Free;
    BlendFunc blend{kBlendSourceAlpha, kBlendOneMinusSourceAlpha};

    bool operator==(const EmitterConfig&) const = default;
};

// The largest capacity a file may ask for: a system holds its particles in memory.
constexpr int kMaxParticleCapacity = 10000;

// Applies the members the object names over the config. False, with the reason (the member
// and what it needed), when the value is no object or a member has the wrong type or range;
// the config is then unchanged. Unknown members are ignored.
bool applyEmitterJson(const Json::Value& object, EmitterConfig& config, std::string& reason);

}  // namespace engine
