/*
 * Builds a shader program that draws a base texture through the alpha of a mask texture, each with
 * its own texture coordinates. create does not call Rebuild, which sets up the sources and links
 * them.
 */
#include "KQMaskProgram.h"

#include "engine/Object.h"

const char* const KQMaskProgram::kVertexSource = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec2 a_texCoordTarget;
uniform mat4 u_mvpMatrix;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
varying mediump vec2 v_texCoordTarget;
#else
varying vec2 v_texCoord;
varying vec2 v_texCoordTarget;
#endif
void main() {
    gl_Position = u_mvpMatrix * a_position;
    v_texCoord = a_texCoord;
    v_texCoordTarget = a_texCoordTarget;
}
)";

// Colour is scaled along with alpha, as premultiplied blending needs: base (0.8, 0.4, 0.2, 1)
// under mask alpha 0.5 gives (0.4, 0.2, 0.1, 0.5).
const char* const KQMaskProgram::kFragmentSource = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec2 v_texCoordTarget;
uniform sampler2D u_textureBase;
uniform sampler2D u_texture;
void main() {
    vec4 base = texture2D(u_textureBase, v_texCoord);
    vec4 mask = texture2D(u_texture, v_texCoordTarget);
    gl_FragColor = vec4(base.rgb * mask.a, base.a * mask.a);
}
)";

KQMaskProgram* KQMaskProgram::create() {
    return engine::autoreleased(new KQMaskProgram());
}

bool KQMaskProgram::Rebuild() {
    if (!initWithSources(kVertexSource, kFragmentSource)) {
        return false;
    }
    // Attribute locations only take effect at the next link, so they are bound before it.
    bindAttribute(kAttribPositionName, kAttribPosition);
    bindAttribute(kAttribTexCoordName, kAttribTexCoord);
    bindAttribute(kAttribTexCoordTargetName, kAttribTexCoordTarget);
    if (!link()) {
        return false;
    }
    updateStandardUniforms();
    return true;
}
