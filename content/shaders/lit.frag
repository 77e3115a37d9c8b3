#version 330 core
// Soft two-light shading with linear fog. `_Pattern` marks a surface's colour with a texture that
// does not depend on hue, so players who cannot tell red from blue still can: 1 = diagonal stripes
// (red), 2 = dots (blue), 0 = plain (neutral).
precision highp float;

in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;

uniform vec4 _Color;
uniform float _Pattern;
uniform float _Emission;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;
uniform vec3 _WorldSpaceCameraPos;
// The sky's ambient light (zenith overhead, horizon sideways); alpha 0 (never set) means white.
uniform vec4 _AmbientSkyColor;
uniform vec4 _AmbientEquatorColor;

out vec4 fragColor;

float patternMask(vec3 p) {
  if (_Pattern > 1.5) {
    vec2 cell = fract(p.xy * 2.0) - 0.5;
    return 1.0 - smoothstep(0.16, 0.2, length(cell));
  }
  if (_Pattern > 0.5) {
    float s = fract((p.x + p.y) * 1.5);
    return step(0.5, s) * (1.0 - step(0.85, s));
  }
  return 0.0;
}

void main() {
  vec3 n = normalize(v_normal);
  vec3 keyDir = normalize(vec3(-0.35, 0.8, -0.5));
  vec3 fillDir = normalize(vec3(0.6, 0.3, -0.7));
  float key = max(dot(n, keyDir), 0.0);
  float fill = max(dot(n, fillDir), 0.0) * 0.35;
  float ambient = 0.34 + 0.14 * n.y;
  vec3 ambientTint = vec3(1.0);
  if (_AmbientSkyColor.a > 0.0) {
    vec3 sky = mix(_AmbientEquatorColor.rgb, _AmbientSkyColor.rgb, clamp(n.y * 0.5 + 0.5, 0.0, 1.0));
    ambientTint = mix(vec3(1.0), sky, 0.35);
  }
  vec3 base = (_Color * v_color).rgb;
  // Front faces carry the pattern; the sides stay plain so platforms read as solid blocks.
  float mask = patternMask(v_worldPos) * step(0.5, -n.z);
  base = mix(base, base * 0.62 + vec3(0.05), mask);
  vec3 lit = base * (ambient * ambientTint + 0.55 * key + fill) + base * _Emission;
  float dist = length(v_worldPos - _WorldSpaceCameraPos);
  float fogRange = max(_FogEnd - _FogStart, 0.001);
  float fog = clamp((dist - _FogStart) / fogRange, 0.0, 1.0) * step(0.001, _FogEnd);
  fragColor = vec4(mix(lit, _FogColor.rgb, fog), _Color.a * v_color.a);
}
