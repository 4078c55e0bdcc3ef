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

State g_state;

void record(std::string op, std::vector<long long> args, std::vector<float> values = {},
            std::string text = {}) {
    GLLog::shared().add({std::move(op), std::move(args), std::move(values), std::move(text)});
}

void setCapability(unsigned capability, bool on) {
    const auto known = g_state.capabilities.find(capability);
    if (known != g_state.capabilities.end() && known->second == on) {
        return;
    }
    g_state.capabilities[capability] = on;
    record(on ? "enable" : "disable", {capability});
}

}  // namespace

void forgetState() {
    g_state.programKnown = false;
    g_state.boundTextures.clear();
    g_state.blendKnown = false;
    g_state.capabilities.clear();
    g_state.attribFlagsKnown = false;
    record("forgetState", {});
    log(kLogInfo, "GL: the state of the lost context forgotten");
}

unsigned createProgram() {
    const unsigned program = g_state.nextObjectName++;
    record("createProgram", {program});
    return program;
}

unsigned compileShader(ShaderStage stage, const std::string& source) {
    const bool compiles = !source.empty() && !std::exchange(g_state.failNextCompile, false);
    const unsigned shader = compiles ? g_state.nextObjectName++ : 0;
    record("compileShader", {shader}, {}, stage == ShaderStage::Vertex ? "vertex" : "fragment");
    return shader;
}

void failNextCompile() {
    g_state.failNextCompile = true;
}

void bindAttribLocation(unsigned program, unsigned index, const std::string& name) {
    record("bindAttribLocation", {program, index}, {}, name);
}

bool linkProgram(unsigned program, unsigned vertexShader, unsigned fragmentShader) {
    record("linkProgram", {program, vertexShader, fragmentShader});
    return vertexShader != 0 && fragmentShader != 0;
}

void useProgram(unsigned program) {
    if (g_state.programKnown && g_state.program == program) {
        return;
    }
    g_state.program = program;
    g_state.programKnown = true;
    record("useProgram", {program});
}

void uniform1i(int location, int value) {
    record("uniform1i", {g_state.program, location, value});
}

void uniformFloats(int location, std::span<const float> values) {
    if (values.empty() || values.size() > 4) {
        fail("uniformFloats takes one to four values, not " + std::to_string(values.size()));
    }
    record("uniform" + std::to_string(values.size()) + "f", {g_state.program, location},
           {values.begin(), values.end()});
}

void uniformMatrix4(int location, const Mat4& matrix) {
    record("uniformMatrix4fv", {g_state.program, location}, {matrix.m.begin(), matrix.m.end()});
}

unsigned genTexture() {
    const unsigned texture = g_state.nextTextureName++;
    record("genTexture", {texture});
    return texture;
}

void deleteTexture(unsigned texture) {
    for (auto& [unit, bound] : g_state.boundTextures) {
        if (bound == texture) {
            bound = 0;
        }
    }
    record("deleteTexture", {texture});
}

void bindTexture(unsigned unit, unsigned texture) {
    const auto known = g_state.boundTextures.find(unit);
    if (known != g_state.boundTextures.end() && known->second == texture) {
        return;
    }
    g_state.boundTextures[unit] = texture;
    record("bindTexture", {unit, texture});
}

void texParameter(unsigned parameter, unsigned value) {
    record("texParameter", {parameter, value});
}

void blendFunc(unsigned source, unsigned destination) {
    const std::pair<unsigned, unsigned> blend{source, destination};
    if (g_state.blendKnown && g_state.blend == blend) {
        return;
    }
    g_state.blend = blend;
    g_state.blendKnown = true;
    record("blendFunc", {source, destination});
}

void enable(unsigned capability) {
    setCapability(capability, true);
}

void disable(unsigned capability) {
    setCapability(capability, false);
}

void enableVertexAttribs(unsigned flags) {
    if (g_state.attribFlagsKnown && g_state.attribFlags == flags) {
        return;
    }
    g_state.attribFlags = flags;
    g_state.attribFlagsKnown = true;
    record("enableVertexAttribs", {flags});
}

void vertexAttribPointer(unsigned index, int components, std::span<const float> data) {
    record("vertexAttribPointer", {index, components}, {data.begin(), data.end()});
}

void drawArrays(unsigned mode, int first, int count) {
    record("drawArrays", {mode, first, count});
}

void purgeState() {
    g_state = State{};
}

}  // namespace engine::gl
