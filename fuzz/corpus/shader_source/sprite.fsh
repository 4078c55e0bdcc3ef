// A sprite's fragment stage.
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mediump vec4 u_color, u_tint[2];
/* uniform float u_unused; */
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord) * u_color * u_tint[1];
}
