#include "GL.h"

#include <map>
#include <utility>

#include "engine/EngineFail.h"
#include "engine/EngineLog.h"
#include "engine/gl/GLLog.h"

namespace engine::gl {

namespace {

// What the (headless) context holds; fresh per context in a real driver.
struct State {
    unsigned nextObjectName = 1;
    unsigned nextTextureName = 1;
    bool failNextCompile = false;
    // Remembered for skipping redundant calls; forgetState clears them.
    unsigned program = 0;
    bool programKnown = false;
    std::map<unsigned, unsigned> boundTextures;
    std::pair<unsigned, unsigned> blend{};
    bool blendKnown = false;
    std::map<unsigned, bool> capabilities;
    unsigned attribFlags = 0;
    bool attribFlagsKnown = false;
};

// Never destroyed: the director and the caches are of static storage and release their
// textures at exit, after any state of this file would be gone (a destroyed map of bound
// textures walks freed nodes forever).
State& state() {
    static State* const context = new State;
    return *context;
}

void record(std::string op, std::vector<long long> args, std::vector<float> values = {},
            std::string text = {}) {
    GLLog::shared().add({std::move(op), std::move(args), std::move(values), std::move(text)});
}

void setCapability(unsigned capability, bool on) {
    const auto known = state().capabilities.find(capability);
    if (known != state().capabilities.end() && known->second == on) {
        return;
    }
    state().capabilities[capability] = on;
    record(on ? "enable" : "disable", {capability});
}

}  // namespace

void forgetState() {
    state().programKnown = false;
    state().boundTextures.clear();
    state().blendKnown = false;
    state().capabilities.clear();
    state().attribFlagsKnown = false;
    record("forgetState", {});
    log(kLogInfo, "GL: the state of the lost context forgotten");
}

unsigned createProgram() {
    const unsigned program = state().nextObjectName++;
    record("createProgram", {program});
    return program;
}

unsigned compileShader(ShaderStage stage, const std::string& source) {
    const bool compiles = !source.empty() && !std::exchange(state().failNextCompile, false);
    const unsigned shader = compiles ? state().nextObjectName++ : 0;
    record("compileShader", {shader}, {}, stage == ShaderStage::Vertex ? "vertex" : "fragment");
    return shader;
}

void failNextCompile() {
    state().failNextCompile = true;
}

void bindAttribLocation(unsigned program, unsigned index, const std::string& name) {
    record("bindAttribLocation", {program, index}, {}, name);
}

bool linkProgram(unsigned program, unsigned vertexShader, unsigned fragmentShader) {
    record("linkProgram", {program, vertexShader, fragmentShader});
    return vertexShader != 0 && fragmentShader != 0;
}

void useProgram(unsigned program) {
    if (state().programKnown && state().program == program) {
        return;
    }
    state().program = program;
    state().programKnown = true;
    record("useProgram", {program});
}

void uniform1i(int location, int value) {
    record("uniform1i", {state().program, location, value});
}

void uniformFloats(int location, std::span<const float> values) {
    if (values.empty() || values.size() > 4) {
        fail("uniformFloats takes one to four values, not " + std::to_string(values.size()));
    }
    record("uniform" + std::to_string(values.size()) + "f", {state().program, location},
           {values.begin(), values.end()});
}

void uniformMatrix4(int location, const Mat4& matrix) {
    record("uniformMatrix4fv", {state().program, location}, {matrix.m.begin(), matrix.m.end()});
}

unsigned genTexture() {
    const unsigned texture = state().nextTextureName++;
    record("genTexture", {texture});
    return texture;
}

void deleteTexture(unsigned texture) {
    for (auto& [unit, bound] : state().boundTextures) {
        if (bound == texture) {
            bound = 0;
        }
    }
    record("deleteTexture", {texture});
}

void bindTexture(unsigned unit, unsigned texture) {
    const auto known = state().boundTextures.find(unit);
    if (known != state().boundTextures.end() && known->second == texture) {
        return;
    }
    state().boundTextures[unit] = texture;
    record("bindTexture", {unit, texture});
}

void texParameter(unsigned parameter, unsigned value) {
    record("texParameter", {parameter, value});
}

void blendFunc(unsigned source, unsigned destination) {
    const std::pair<unsigned, unsigned> blend{source, destination};
    if (state().blendKnown && state().blend == blend) {
        return;
    }
    state().blend = blend;
    state().blendKnown = true;
    record("blendFunc", {source, destination});
}

void enable(unsigned capability) {
    setCapability(capability, true);
}

void disable(unsigned capability) {
    setCapability(capability, false);
}

void enableVertexAttribs(unsigned flags) {
    if (state().attribFlagsKnown && state().attribFlags == flags) {
        return;
    }
    state().attribFlags = flags;
    state().attribFlagsKnown = true;
    record("enableVertexAttribs", {flags});
}

void vertexAttribPointer(unsigned index, int components, std::span<const float> data) {
    record("vertexAttribPointer", {index, components}, {data.begin(), data.end()});
}

void drawArrays(unsigned mode, int first, int count) {
    record("drawArrays", {mode, first, count});
}

void purgeState() {
    state() = State{};
}

}  // namespace engine::gl
