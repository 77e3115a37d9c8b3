#version 330 core
// Kawase blur step (pass 2 of the depth-of-field effect): four bilinear taps at the diagonal
// offsets in _Offset = (d / w, d / h, -d / w, d / h); repeated with growing d it approximates a
// wide gaussian at a quarter of the screen size.
precision highp float;

in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Offset;
out vec4 fragColor;

void main() {
  vec4 sum = texture(_MainTex, v_uv + _Offset.xy);
  sum += texture(_MainTex, v_uv + _Offset.zy);
  sum += texture(_MainTex, v_uv - _Offset.xy);
  sum += texture(_MainTex, v_uv - _Offset.zy);
  fragColor = sum * 0.25;
}
