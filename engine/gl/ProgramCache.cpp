/*
 * Holds shader programs by key and builds the built-in ones from the GLSL text below. The
 * constructor and reloadDefaults both walk kBuiltins and pass each row to build, which compiles,
 * binds, links and looks up the matrix in the order GLProgram needs. The constructor makes new
 * GLProgram objects, while reloadDefaults refills those already in the map, so their addresses do
 * not change.
 */
#include "ProgramCache.h"

#include <memory>
#include <vector>

#include "engine/EngineLog.h"

namespace engine {

namespace {

std::unique_ptr<ProgramCache> g_shared;

// Shared by the sprite and alpha test programs and handed out by spriteVertexSource(). The
// attribute and matrix names must equal GLProgram's name constants, since build binds and looks up
// by those. A fragment stage paired with it has to declare v_color and v_texCoord with the same
// types.
constexpr const char* kPositionColorTextureVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Needs no default precision, as both varyings state their own. With the vertex source above,
// u_mvpMatrix is location 0 and u_texture 1.
constexpr const char* kSpriteFragment = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// GLES 2 gives fragment shaders no default float precision: those with plain floats state
// it.
constexpr const char* kAlphaTestFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaValue) {
        discard;
    }
    gl_FragColor = color * v_color;
}
)";

// Has no a_texCoord, so its row in kBuiltins sets hasTexCoord to false.
constexpr const char* kColorVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_color = a_color;
}
)";

constexpr const char* kColorFragment = R"(
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

constexpr const char* kPositionTextureVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// The tint is one uniform for the whole draw instead of a colour per vertex. Locations with its
// vertex source are u_mvpMatrix 0, u_texture 1 and u_color 2.
constexpr const char* kTextureColorFragment = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_color;
}
)";

// One row per built-in program. The two flags must agree with the attributes the vertex source
// declares, because build binds by the flags and does not look at the source; the position is
// bound for every row.
struct Builtin {
    const char* key;
    const char* vertex;
    const char* fragment;
    bool hasColor;
    bool hasTexCoord;
};

constexpr Builtin kBuiltins[] = {
    {ProgramCache::kSprite, kPositionColorTextureVertex, kSpriteFragment, true, true},
    {ProgramCache::kColor, kColorVertex, kColorFragment, true, false},
    {ProgramCache::kAlphaTest, kPositionColorTextureVertex, kAlphaTestFragment, true, true},
    {ProgramCache::kPositionTextureColor, kPositionTextureVertex, kTextureColorFragment, false,
     true},
};

// The results of initWithSources and link are not tested here: GLProgram logs a failure, and the
// program then stays unlinked, with its matrix location at -1. Attributes are bound before link
// because GL applies the bindings when it links.
void build(GLProgram& program, const Builtin& builtin) {
    program.initWithSources(builtin.vertex, builtin.fragment);
    program.bindAttribute(GLProgram::kAttribPositionName, GLProgram::kAttribPosition);
    if (builtin.hasColor) {
        program.bindAttribute(GLProgram::kAttribColorName, GLProgram::kAttribColor);
    }
    if (builtin.hasTexCoord) {
        program.bindAttribute(GLProgram::kAttribTexCoordName, GLProgram::kAttribTexCoord);
    }
    program.link();
    program.updateStandardUniforms();
}

}  // namespace

const char* ProgramCache::spriteVertexSource() {
    return kPositionColorTextureVertex;
}

ProgramCache& ProgramCache::shared() {
    if (!g_shared) {
        g_shared = std::make_unique<ProgramCache>();
    }
    return *g_shared;
}

void ProgramCache::purgeShared() {
    // Gives up the cache's counts; a program that someone else retains outlives it.
    g_shared.reset();
}

ProgramCache::ProgramCache() {
    for (const Builtin& builtin : kBuiltins) {
        GLProgram* program = GLProgram::create();
        build(*program, builtin);
        // create() hands over an autoreleased program, so the count taken by add is what keeps it
        // past the pool's release.
        add(program, builtin.key);
    }
}

void ProgramCache::add(GLProgram* program, const std::string& key) {
    m_programs[key] = Rc<GLProgram>(program);
}

GLProgram* ProgramCache::program(const std::string& key) const {
    const auto found = m_programs.find(key);
    return found == m_programs.end() ? nullptr : found->second.get();
}

// Compares addresses across the whole map. A program added under two keys answers the one that
// sorts first.
std::string ProgramCache::keyOf(const GLProgram* program) const {
    for (const auto& [key, held] : m_programs) {
        if (held.get() == program) {
            return key;
        }
    }
    return "";
}

void ProgramCache::reloadDefaults() {
    for (const Builtin& builtin : kBuiltins) {
        // Looks up by key, so a program the game has added under a built-in key is also reset and
        // rebuilt from the built-in sources.
        if (GLProgram* program = this->program(builtin.key)) {
            program->reset();
            build(*program, builtin);
        }
    }
    log(kLogInfo, "programs: the built-in programs were built again");
}

}  // namespace engine
