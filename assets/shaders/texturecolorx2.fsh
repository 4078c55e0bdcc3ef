// The texture times twice the colour: a colour above half brightens the picture.
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 uColor;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(texel.rgb * uColor.rgb * 2.0, texel.a * uColor.a) * v_color;
}
