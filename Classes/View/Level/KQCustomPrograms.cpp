/*
 * Supplies the shader text or file names and the attribute list that each program hands to its
 * base class. These inputs are constants, so Rebuild can be repeated on the same object after the
 * GL context is lost. The inline effects sample one pattern texture twice, at the xy and zw halves
 * of a vec4, so the two layers can be scaled and moved independently.
 */
#include "KQCustomPrograms.h"

namespace {

// The caustic and energy vertex shader: the base coordinate, and two pattern coordinates
// scaled and offset.
constexpr const char* kFlowVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
uniform vec4 u_texOffset;
uniform vec4 u_texScale;
varying vec2 v_texCoordBase;
varying vec4 v_texCoord;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_texCoordBase = a_texCoord;
    v_texCoord = vec4(a_texCoord, a_texCoord) * u_texScale + u_texOffset;
})";

// The base colour is multiplied by factor.x + factor.y * t1 + factor.z * t2 + factor.w * t1 * t2.
// A factor of (1, 0, 0, 0) leaves the sprite unchanged, and alpha is never touched.
constexpr const char* kCausticFragment = R"(precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_textureBase;
uniform vec4 u_factor;
varying vec2 v_texCoordBase;
varying vec4 v_texCoord;
void main() {
    float t1 = texture2D(u_texture, v_texCoord.xy).r;
    float t2 = texture2D(u_texture, v_texCoord.zw).r;
    vec4 base = texture2D(u_textureBase, v_texCoordBase);
    base.rgb *= dot(u_factor, vec4(1.0, t1, t2, t1 * t2));
    gl_FragColor = base;
})";

// s fades the sprite in over 0.1 of the texture height above u_texLimit: with a limit of 0.4, y =
// 0.4 gives 0, 0.45 gives 0.5 and 0.5 gives 1. The pattern scales the colour from 0.5 where it is
// black to 3 where both samples are white.
constexpr const char* kEnergyFragment = R"(precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_textureBase;
uniform float u_texLimit;
varying vec2 v_texCoordBase;
varying vec4 v_texCoord;
void main() {
    vec3 c1 = texture2D(u_texture, v_texCoord.xy).rgb;
    vec3 c2 = texture2D(u_texture, v_texCoord.zw).rgb;
    vec4 base = texture2D(u_textureBase, v_texCoordBase);
    float s = smoothstep(u_texLimit, u_texLimit + 0.1, v_texCoordBase.y);
    gl_FragColor = vec4(s * base.rgb * (0.5 + 0.5 * c1 + 2.0 * c1 * c2), base.a * s);
})";

// Brightness falls with the height on the screen, from 1 at the bottom edge through 0.6 in the
// middle to 0.2 at the top.
constexpr const char* kWaterVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
uniform vec4 u_texOffset;
uniform vec4 u_texScale;
uniform vec3 u_eyePos;
varying vec4 v_texCoord;
varying vec3 v_eyeDir;
varying float v_brightness;
void main() {
    gl_Position = u_mvpMatrix * a_position;
    vec4 w = gl_Position / gl_Position.w;
    v_eyeDir = u_eyePos - vec3(w.x, w.y, 0.0);
    v_brightness = mix(1.0, 0.2, (w.y + 1.0) * 0.5);
    v_texCoord = vec4(a_texCoord, a_texCoord) * u_texScale + u_texOffset;
})";

// Texture values of 0..1 are unpacked to normals of -1..1. The max keeps pow from a negative base,
// whose result is undefined, and mixing towards 2 drives highlights past full white.
constexpr const char* kWaterFragment = R"(precision mediump float;
uniform sampler2D u_texture;
uniform vec3 u_lightDir;
uniform vec4 u_color;
varying vec4 v_texCoord;
varying vec3 v_eyeDir;
varying float v_brightness;
void main() {
    vec3 e = normalize(v_eyeDir);
    vec3 h = normalize(e + u_lightDir);
    vec3 n1 = texture2D(u_texture, v_texCoord.xy).xyz * 2.0 - 1.0;
    vec3 n2 = texture2D(u_texture, v_texCoord.zw).xyz * 2.0 - 1.0;
    vec3 n = normalize(n1 + 0.8 * n2);
    float specular = pow(max(0.0, dot(h, n)), 35.0);
    vec3 colour = u_color.rgb * min(1.5, v_brightness);
    gl_FragColor = vec4(mix(colour, vec3(2.0, 2.0, 2.0), specular), 1.0);
})";

// The inline vertex shaders declare no colour attribute, so none is bound for them.
const KQCustomProgram::Attributes kPositionAndTexture = {
    {engine::GLProgram::kAttribPositionName, engine::GLProgram::kAttribPosition},
    {engine::GLProgram::kAttribTexCoordName, engine::GLProgram::kAttribTexCoord}};

const KQCustomProgram::Attributes kPositionColourAndTexture = {
    {engine::GLProgram::kAttribPositionName, engine::GLProgram::kAttribPosition},
    {engine::GLProgram::kAttribColorName, engine::GLProgram::kAttribColor},
    {engine::GLProgram::kAttribTexCoordName, engine::GLProgram::kAttribTexCoord}};

}  // namespace

bool KQCausticProgram::Rebuild() {
    return BuildFromSources(kFlowVertex, kCausticFragment, kPositionAndTexture);
}

bool KQEnergyProgram::Rebuild() {
    return BuildFromSources(kFlowVertex, kEnergyFragment, kPositionAndTexture);
}

bool KQWaterProgram::Rebuild() {
    return BuildFromSources(kWaterVertex, kWaterFragment, kPositionAndTexture);
}

bool KQCustomProgramX2::Rebuild() {
    return BuildFromFiles("shaders/texturecolorx2.vsh", "shaders/texturecolorx2.fsh",
                          kPositionColourAndTexture);
}

bool KQCustomProgramColorize::Rebuild() {
    return BuildFromFiles("shaders/colorize.vsh", "shaders/colorize.fsh",
                          kPositionColourAndTexture);
}
