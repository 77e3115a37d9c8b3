#version 330 core
// Kawase blur step (pass 2 of the depth-of-field effect): four bilinear taps at the diagonal
// offsets in _Offset = (d / w, d / h, -d / w, d / h); repeated with growing d it approximates a
// wide gaussian at a quarter of the screen size.
//
// The first step reads the camera picture and weighs every tap by how blurred that spot is meant
// to be (alpha carries the weight, colour is premultiplied by it), so sharp foreground never bleeds
// into the blurred background around it; later steps average those premultiplied values.
precision highp float;

in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _Offset;
uniform float _WeighByFocus;  // 1 on the first step
uniform vec4 _ClipPlanes;     // near, far
uniform float _FocusOffset;
uniform float _FocusDepth;
uniform float _FocusFalloff;
out vec4 fragColor;

float BlurAmount(vec2 uv) {
  float n = _ClipPlanes.x, f = _ClipPlanes.y;
  float z = texture(_CameraDepthTexture, uv).r * 2.0 - 1.0;
  float distance = 2.0 * n * f / (f + n - z * (f - n));
  return clamp(1.0 - _FocusDepth + max(distance - _FocusOffset, 0.0) * _FocusFalloff, 0.0, 1.0);
}

vec4 Tap(vec2 uv) {
  vec4 c = texture(_MainTex, uv);
  if (_WeighByFocus < 0.5) return c;
  float w = BlurAmount(uv);
  return vec4(c.rgb * w, w);
}

void main() {
  vec4 sum = Tap(v_uv + _Offset.xy);
  sum += Tap(v_uv + _Offset.zy);
  sum += Tap(v_uv - _Offset.xy);
  sum += Tap(v_uv - _Offset.zy);
  fragColor = sum * 0.25;
}
