// The texture's brightness in the colour.
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 uColor;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float light = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(uColor.rgb * light, texel.a * uColor.a) * v_color;
}
