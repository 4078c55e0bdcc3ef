/*
 * Reads particle emitter settings from a JSON object into an EmitterConfig. A table pairs each
 * known key with a reader, which checks the value and stores it, and with the wording for its
 * error. applyEmitterJson() walks the table and stops at the first value a reader refuses. It
 * fills a copy, so the caller's config changes completely or not at all. Absent keys keep the
 * values the config came with, and keys not in the table are ignored.
 */
#include "EmitterConfig.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace engine {

namespace {

using Reader = std::function<bool(const Json::Value&, EmitterConfig&)>;

// A number a float holds.
bool finite(const Json::Value& v) {
    // The type test comes first because asDouble() fails on values such as arrays. The range test
    // matters too: 1e300 is finite as a double but does not fit a float.
    return v.isNumeric() && std::isfinite(v.asDouble()) &&
           std::abs(v.asDouble()) <= std::numeric_limits<float>::max();
}

// The member pointer lets one function serve all the float fields. It is captured by value because
// the reader lives on in the table after this call returns.
Reader number(float EmitterConfig::*field) {
    return [field](const Json::Value& v, EmitterConfig& c) {
        if (!finite(v)) {
            return false;
        }
        c.*field = static_cast<float>(v.asDouble());
        return true;
    };
}

Reader point(Point EmitterConfig::*field) {
    return [field](const Json::Value& v, EmitterConfig& c) {
        // The length is checked before the elements are read, and both numbers before the field is
        // written.
        if (!v.isArray() || v.size() != 2 || !finite(v[0]) || !finite(v[1])) {
            return false;
        }
        c.*field = {static_cast<float>(v[0].asDouble()), static_cast<float>(v[1].asDouble())};
        return true;
    };
}

Reader colour(Color4F EmitterConfig::*field) {
    return [field](const Json::Value& v, EmitterConfig& c) {
        if (!v.isArray() || v.size() != 4) {
            return false;
        }
        // Collected here first so that the field is written only once all four parts have passed.
        // The parts are not limited to 0..1.
        float parts[4];
        for (Json::ArrayIndex i = 0; i < 4; ++i) {
            if (!finite(v[i])) {
                return false;
            }
            parts[i] = static_cast<float>(v[i].asDouble());
        }
        c.*field = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    };
}

bool capacity(const Json::Value& v, EmitterConfig& c) {
    // isInt() must come before asInt(), which fails on values it cannot convert. Both limits are
    // themselves allowed; the upper one is also spelled out in the table's message, so the two
    // have to change together.
    if (!v.isInt() || v.asInt() < 0 || v.asInt() > kMaxParticleCapacity) {
        return false;
    }
    c.maxParticles = v.asInt();
    return true;
}

bool texture(const Json::Value& v, EmitterConfig& c) {
    if (!v.isString()) {
        return false;
    }
    c.texture = v.asString();
    return true;
}

bool positionType(const Json::Value& v, EmitterConfig& c) {
    // A value that is not a string equals neither text and ends in the refusal, so no type test is
    // needed. Case matters.
    if (v == "free") {
        c.positionType = ParticlePositionType::Free;
    } else if (v == "relative") {
        c.positionType = ParticlePositionType::Relative;
    } else {
        return false;
    }
    return true;
}

bool blend(const Json::Value& v, EmitterConfig& c) {
    if (!v.isArray() || v.size() != 2 || !v[0].isUInt() || !v[1].isUInt()) {
        return false;
    }
    c.blend = {v[0].asUInt(), v[1].asUInt()};
    return true;
}

// The expected text ends the sentence built in applyEmitterJson(), as in: "life" must be a number.
struct Member {
    const char* name;
    const char* expected;
    Reader read;
};

const std::vector<Member>& members() {
    // Built on the first call and shared afterwards. The order of rows decides which error is
    // reported: if "life" and "angle" are both wrong, the reason names "life".
    static const std::vector<Member> table = {
        {"texture", "a text", texture},
        {"duration", "a number", number(&EmitterConfig::duration)},
        {"emissionRate", "a number", number(&EmitterConfig::emissionRate)},
        {"maxParticles", "an integer 0..10000", capacity},
        {"life", "a number", number(&EmitterConfig::life)},
        {"lifeVar", "a number", number(&EmitterConfig::lifeVar)},
        {"angle", "a number", number(&EmitterConfig::angle)},
        {"angleVar", "a number", number(&EmitterConfig::angleVar)},
        {"speed", "a number", number(&EmitterConfig::speed)},
        {"speedVar", "a number", number(&EmitterConfig::speedVar)},
        {"gravity", "[x, y]", point(&EmitterConfig::gravity)},
        {"radialAccel", "a number", number(&EmitterConfig::radialAccel)},
        {"radialAccelVar", "a number", number(&EmitterConfig::radialAccelVar)},
        {"tangentialAccel", "a number", number(&EmitterConfig::tangentialAccel)},
        {"tangentialAccelVar", "a number", number(&EmitterConfig::tangentialAccelVar)},
        {"startSize", "a number", number(&EmitterConfig::startSize)},
        {"startSizeVar", "a number", number(&EmitterConfig::startSizeVar)},
        {"endSize", "a number", number(&EmitterConfig::endSize)},
        {"endSizeVar", "a number", number(&EmitterConfig::endSizeVar)},
        {"startSpin", "a number", number(&EmitterConfig::startSpin)},
        {"startSpinVar", "a number", number(&EmitterConfig::startSpinVar)},
        {"endSpin", "a number", number(&EmitterConfig::endSpin)},
        {"endSpinVar", "a number", number(&EmitterConfig::endSpinVar)},
        {"startColor", "[r, g, b, a]", colour(&EmitterConfig::startColor)},
        {"startColorVar", "[r, g, b, a]", colour(&EmitterConfig::startColorVar)},
        {"endColor", "[r, g, b, a]", colour(&EmitterConfig::endColor)},
        {"endColorVar", "[r, g, b, a]", colour(&EmitterConfig::endColorVar)},
        {"positionVar", "[x, y]", point(&EmitterConfig::positionVar)},
        {"positionType", "\"free\" or \"relative\"", positionType},
        {"blend", "[source, destination]", blend},
    };
    return table;
}

}  // namespace

bool applyEmitterJson(const Json::Value& object, EmitterConfig& config, std::string& reason) {
    if (!object.isObject()) {
        reason = "emitter is not an object";
        return false;
    }
    EmitterConfig changed = config;
    for (const Member& member : members()) {
        // Presence is tested first because a missing key would read as null, which the readers
        // refuse. A key explicitly set to null is therefore an error, not a way to keep the old
        // value.
        if (object.isMember(member.name) && !member.read(object[member.name], changed)) {
            reason = std::string("\"") + member.name + "\" must be " + member.expected;
            return false;
        }
    }
    // Reached only when every present key was accepted; with a good "life" but a bad "blend", the
    // new life is dropped with the copy.
    config = changed;
    return true;
}

}  // namespace engine
