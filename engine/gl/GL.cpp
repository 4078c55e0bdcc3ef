/*
 * Passes GL calls through one place that logs them and, when a driver is set, forwards them. Names
 * are handed out here and not by the driver, so logging works without a real context. The
 * state-setting calls first compare with the remembered state and return early, neither logged nor
 * forwarded, when nothing would change. That memory has to match the context, so forgetState must
 * run after a context is lost and before anything is set in the new one.
 */
#include "GL.h"

#include <map>
#include <utility>

#include "engine/EngineFail.h"
#include "engine/EngineLog.h"
#include "engine/gl/GLDriver.h"
#include "engine/gl/GLLog.h"

namespace engine::gl {

namespace {

// What the (headless) context holds; fresh per context in a real driver.
struct State {
    Driver* driver = nullptr;
    // Starts at 1 because 0 stands for a shader that did not compile.
    unsigned nextObjectName = 1;
    unsigned nextTextureName = 1;
    bool failNextCompile = false;
    // Remembered for skipping redundant calls; forgetState clears them.
    unsigned program = 0;
    // Says whether the value beside it can be relied on; the value alone cannot, since 0 is also a
    // program that may be asked for.
    bool programKnown = false;
    // Texture by unit. A missing unit means unknown, which differs from a unit known to hold 0.
    std::map<unsigned, unsigned> boundTextures;
    std::pair<unsigned, unsigned> blend{};
    bool blendKnown = false;
    // A missing capability is unknown, neither on nor off.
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
    // The log entry owns its vectors and text, so it stays valid after the caller's data is gone.
    GLLog::shared().add({std::move(op), std::move(args), std::move(values), std::move(text)});
}

// Hands a call, after it was logged, to the real GL when there is one.
template <class Call>
void toDriver(Call call) {
    if (Driver* real = state().driver) {
        call(*real);
    }
}

void setCapability(unsigned capability, bool on) {
    // The first disable of a capability goes through although nothing enabled it, because its
    // state in the context is not yet known; a second one is skipped.
    const auto known = state().capabilities.find(capability);
    if (known != state().capabilities.end() && known->second == on) {
        return;
    }
    state().capabilities[capability] = on;
    record(on ? "enable" : "disable", {capability});
    toDriver([&](Driver& real) { real.setCapability(capability, on); });
}

}  // namespace

void setDriver(Driver* real) {
    // Null goes back to logging only. The remembered state stays, so calls made earlier are not
    // replayed to a new driver.
    state().driver = real;
}

Driver* driver() {
    return state().driver;
}

void forgetState() {
    // Lowering the flags is enough, as the old values are not compared while unknown. The name
    // counters run on, so new objects do not take names that are still held from before.
    state().programKnown = false;
    state().boundTextures.clear();
    state().blendKnown = false;
    state().capabilities.clear();
    state().attribFlagsKnown = false;
    record("forgetState", {});
    log(kLogInfo, "GL: the state of the lost context forgotten");
    toDriver([&](Driver& real) { real.forgetState(); });
}

unsigned createProgram() {
    const unsigned program = state().nextObjectName++;
    record("createProgram", {program});
    toDriver([&](Driver& real) { real.createProgram(program); });
    return program;
}

unsigned compileShader(ShaderStage stage, const std::string& source) {
    // An empty source fails before the exchange is reached, so a failure armed by failNextCompile
    // waits for the next non-empty source.
    bool compiles = !source.empty() && !std::exchange(state().failNextCompile, false);
    if (Driver* real = driver(); real && compiles) {
        std::string message;
        // The driver is offered the next name without the counter moving; only a success uses it
        // up. With the counter at 3, a failed compile answers 0 and the next good one answers 3.
        compiles = real->compileShader(state().nextObjectName, stage, source, message);
        if (!compiles) {
            log(kLogError, std::string("GL: the ") +
                               (stage == ShaderStage::Vertex ? "vertex" : "fragment") +
                               " shader does not compile: " + message);
        }
    }
    const unsigned shader = compiles ? state().nextObjectName++ : 0;
    // Logged after the driver call, unlike the other calls, because the entry holds the resulting
    // name, 0 for a failure.
    record("compileShader", {shader}, {}, stage == ShaderStage::Vertex ? "vertex" : "fragment");
    return shader;
}

void failNextCompile() {
    state().failNextCompile = true;
}

void bindAttribLocation(unsigned program, unsigned index, const std::string& name) {
    record("bindAttribLocation", {program, index}, {}, name);
    toDriver([&](Driver& real) { real.bindAttribLocation(program, index, name); });
}

bool linkProgram(unsigned program, unsigned vertexShader, unsigned fragmentShader) {
    // Logged before the checks, so a refused link shows up as well. A zero shader does not reach
    // the driver, and without a driver two non-zero shaders link.
    record("linkProgram", {program, vertexShader, fragmentShader});
    if (vertexShader == 0 || fragmentShader == 0) {
        return false;
    }
    std::string message;
    if (Driver* real = driver();
        real && !real->linkProgram(program, vertexShader, fragmentShader, message)) {
        log(kLogError, "GL program " + std::to_string(program) + " does not link: " + message);
        return false;
    }
    return true;
}

void useProgram(unsigned program) {
    if (state().programKnown && state().program == program) {
        return;
    }
    state().program = program;
    state().programKnown = true;
    // Reached only on a real change, so the log shows program switches and not requests.
    record("useProgram", {program});
    toDriver([&](Driver& real) { real.useProgram(program); });
}

void uniform1i(int location, int value) {
    // Uniform values belong to a program and are not remembered here, so repeated ones are logged
    // and sent again.
    record("uniform1i", {state().program, location, value});
    toDriver([&](Driver& real) { real.uniform1i(location, value); });
}

void uniformFloats(int location, std::span<const float> values) {
    if (values.empty() || values.size() > 4) {
        fail("uniformFloats takes one to four values, not " + std::to_string(values.size()));
    }
    // The count picks the op name: three values are logged as "uniform3f".
    record("uniform" + std::to_string(values.size()) + "f", {state().program, location},
           {values.begin(), values.end()});
    toDriver([&](Driver& real) { real.uniformFloats(location, values); });
}

void uniformMatrix4(int location, const Mat4& matrix) {
    record("uniformMatrix4fv", {state().program, location}, {matrix.m.begin(), matrix.m.end()});
    toDriver([&](Driver& real) { real.uniformMatrix4(location, matrix); });
}

unsigned genTexture() {
    const unsigned texture = state().nextTextureName++;
    record("genTexture", {texture});
    toDriver([&](Driver& real) { real.genTexture(texture); });
    return texture;
}

void deleteTexture(unsigned texture) {
    // GL itself reverts the current context's bindings of a deleted texture to 0, and this keeps
    // the memory in step. Texture 7 on units 0 and 1 leaves both known to hold 0, so binding 0
    // there is then skipped.
    for (auto& [unit, bound] : state().boundTextures) {
        if (bound == texture) {
            bound = 0;
        }
    }
    record("deleteTexture", {texture});
    toDriver([&](Driver& real) { real.deleteTexture(texture); });
}

void bindTexture(unsigned unit, unsigned texture) {
    // Looked up with find because operator[] would insert 0 for an unknown unit, and a first
    // bindTexture(unit, 0) would then be skipped.
    const auto known = state().boundTextures.find(unit);
    if (known != state().boundTextures.end() && known->second == texture) {
        return;
    }
    state().boundTextures[unit] = texture;
    record("bindTexture", {unit, texture});
    toDriver([&](Driver& real) { real.bindTexture(unit, texture); });
}

void texParameter(unsigned parameter, unsigned value) {
    // Not checked for repeats: the setting belongs to the bound texture, so the same arguments may
    // concern another texture.
    record("texParameter", {parameter, value});
    toDriver([&](Driver& real) { real.texParameter(parameter, value); });
}

void blendFunc(unsigned source, unsigned destination) {
    const std::pair<unsigned, unsigned> blend{source, destination};
    // Both factors are compared as a pair; a change in either one sends both.
    if (state().blendKnown && state().blend == blend) {
        return;
    }
    state().blend = blend;
    state().blendKnown = true;
    record("blendFunc", {source, destination});
    toDriver([&](Driver& real) { real.blendFunc(source, destination); });
}

void enable(unsigned capability) {
    setCapability(capability, true);
}

void disable(unsigned capability) {
    setCapability(capability, false);
}

void enableVertexAttribs(unsigned flags) {
    // The mask describes the whole set, so going from 3 to 1 is a change that must go through to
    // switch the other attribute off.
    if (state().attribFlagsKnown && state().attribFlags == flags) {
        return;
    }
    state().attribFlags = flags;
    state().attribFlagsKnown = true;
    record("enableVertexAttribs", {flags});
    toDriver([&](Driver& real) { real.enableVertexAttribs(flags); });
}

void vertexAttribPointer(unsigned index, int components, std::span<const float> data) {
    // The log copies the floats, while the driver is handed the caller's span; nothing here keeps
    // that data alive after the return.
    record("vertexAttribPointer", {index, components}, {data.begin(), data.end()});
    toDriver([&](Driver& real) { real.vertexAttribPointer(index, components, data); });
}

void drawArrays(unsigned mode, int first, int count) {
    record("drawArrays", {mode, first, count});
    toDriver([&](Driver& real) { real.drawArrays(mode, first, count); });
}

void viewport(int x, int y, int width, int height) {
    // From here on the calls that set drawing state are not remembered, so a backend may repeat
    // them each frame and they all go through.
    record("viewport", {x, y, width, height});
    toDriver([&](Driver& real) { real.viewport(x, y, width, height); });
}

void scissor(int x, int y, int width, int height) {
    record("scissor", {x, y, width, height});
    toDriver([&](Driver& real) { real.scissor(x, y, width, height); });
}

void clear(const Color4F& colour) {
    record("clear", {}, {colour.r, colour.g, colour.b, colour.a});
    toDriver([&](Driver& real) { real.clear(colour); });
}

void clearStencil() {
    record("clearStencil", {});
    toDriver([&](Driver& real) { real.clearStencil(); });
}

void colorMask(bool write) {
    record("colorMask", {write ? 1 : 0});
    toDriver([&](Driver& real) { real.colorMask(write); });
}

void stencilFunc(unsigned func, int reference, unsigned mask) {
    // The arguments widen to long long, so a mask with all 32 bits set is logged as 4294967295 and
    // not as -1.
    record("stencilFunc", {func, reference, mask});
    toDriver([&](Driver& real) { real.stencilFunc(func, reference, mask); });
}

void stencilOp(unsigned stencilFail, unsigned depthFail, unsigned pass) {
    record("stencilOp", {stencilFail, depthFail, pass});
    toDriver([&](Driver& real) { real.stencilOp(stencilFail, depthFail, pass); });
}

void textureImage(unsigned texture, const std::string& file) {
    // The remembered bindings are not touched here, so they stay true only if the driver leaves
    // the bindings as it found them.
    toDriver([&](Driver& real) { real.textureImage(texture, file); });
}

void purgeState() {
    Driver* const real = state().driver;
    // Also disarms failNextCompile. Names start at 1 again, so names from before the reset must
    // not be used any more.
    state() = State{};
    state().driver = real;  // the window outlives a test's reset
}

}  // namespace engine::gl
