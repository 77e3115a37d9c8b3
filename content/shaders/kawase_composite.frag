#version 330 core
// Depth-of-field composite (pass 1): the sharp picture (_ScreenTex) where the scene is in focus,
// the blurred one (_MainTex, colour premultiplied by its blur weight in alpha) beyond it.
// Distances are eye-space units from the camera:
//   blur = clamp(1 - _FocusDepth + max(distance - _FocusOffset, 0) * _FocusFalloff, 0, 1)
// so _FocusDepth = 0 blurs everything and _FocusFalloff is the blur gained per unit past the focus.
precision highp float;

in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _ScreenTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ClipPlanes;  // near, far
uniform float _FocusOffset;
uniform float _FocusDepth;
uniform float _FocusFalloff;
out vec4 fragColor;

float EyeDepth(float d) {
  float n = _ClipPlanes.x, f = _ClipPlanes.y;
  float z = d * 2.0 - 1.0;
  return 2.0 * n * f / (f + n - z * (f - n));
}

void main() {
  vec4 sharp = texture(_ScreenTex, v_uv);
  vec4 weighted = texture(_MainTex, v_uv);
  // Only blurred surroundings count; where none are near, the sharp picture stays.
  vec3 blurred = weighted.a > 0.004 ? weighted.rgb / weighted.a : sharp.rgb;
  float distance = EyeDepth(texture(_CameraDepthTexture, v_uv).r);
  float blur = clamp(1.0 - _FocusDepth + max(distance - _FocusOffset, 0.0) * _FocusFalloff, 0.0, 1.0);
  fragColor = vec4(mix(sharp.rgb, blurred, blur), sharp.a);
}
