#version 330 core
// Gradient sky: ground colour below the horizon, horizon colour at it, zenith colour overhead, the
// change sharpened by `_HorizonSharpness` (1 linear, higher keeps the horizon colour lower), and a
// soft sun: a wide glow and a small bright disc of angular radius `_SunSize` (radians) around
// `_SunDirection` (world space, need not be unit length).
precision highp float;

in vec2 v_ndc;

uniform mat4 u_inverseViewProjection;
uniform vec4 _ZenithColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _HorizonSharpness;
uniform vec4 _SunDirection;
uniform vec4 _SunColor;
uniform float _SunSize;

out vec4 fragColor;

void main() {
  vec4 nearPoint = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
  vec4 farPoint = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);

  float sharpness = max(_HorizonSharpness, 0.05);
  vec3 color;
  if (dir.y >= 0.0) {
    color = mix(_HorizonColor.rgb, _ZenithColor.rgb, pow(dir.y, 1.0 / sharpness));
  } else {
    color = mix(_HorizonColor.rgb, _GroundColor.rgb, clamp(pow(-dir.y, 0.6) * 1.6, 0.0, 1.0));
  }

  float sunLength = length(_SunDirection.xyz);
  if (sunLength > 0.0001 && _SunSize > 0.0) {
    float c = max(dot(dir, _SunDirection.xyz / sunLength), 0.0);
    float glow = pow(c, 12.0) * 0.28 + pow(c, 120.0) * 0.45;
    float disc = smoothstep(cos(_SunSize * 1.15), cos(_SunSize), c);
    color += _SunColor.rgb * (glow + disc);
  }
  fragColor = vec4(color, 1.0);
}
