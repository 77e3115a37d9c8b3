#version 330 core
// Soft two-light shading with linear fog. `_Pattern` marks a surface's colour with a texture that
// does not depend on hue, so players who cannot tell red from blue still can: 1 = diagonal stripes
// (red), 2 = dots (blue), 0 = plain (neutral). The other marks: 3 = the bars of a grate (a locked
// platform), 4 = wide warning bands (a deadly surface), 5 = a chequer on every face (the finish);
// 10 added to any of them draws cracks over it (a falling platform).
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

float patternMask(vec3 p, float pattern) {
  if (pattern > 1.5) {
    vec2 cell = fract(p.xy * 2.0) - 0.5;
    return 1.0 - smoothstep(0.16, 0.2, length(cell));
  }
  if (pattern > 0.5) {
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
  bool cracked = _Pattern > 9.5;
  float pattern = cracked ? _Pattern - 10.0 : _Pattern;
  float front = step(0.5, -n.z);
  vec3 p = v_worldPos;
  if (pattern > 4.5) {
    // Chequer on every face of the parts in full white; other parts keep their vertex colour.
    vec3 cell = floor(p * 4.0 + 0.001);
    float odd = mod(cell.x + cell.y + cell.z, 2.0);
    base = mix(base, mix(vec3(0.08, 0.08, 0.1), vec3(0.96), odd), step(0.99, v_color.r));
  } else if (pattern > 3.5) {
    // Warning bands over the dark body of a deadly surface (front faces; its metal teeth, in
    // vertex colours above 1, stay plain).
    float s = fract((p.x - p.y) * 1.1);
    float band = smoothstep(0.46, 0.5, s) * (1.0 - smoothstep(0.96, 1.0, s));
    base = mix(base, vec3(0.95, 0.70, 0.10) * min(v_color.r, 1.0), band * front * step(v_color.r, 1.01));
  } else if (pattern > 2.5) {
    // Grate bars: light steel bars on the darker body.
    vec2 g = fract(p.xy * vec2(2.5, 2.0));
    float bar = max(1.0 - smoothstep(0.12, 0.18, g.x), 1.0 - smoothstep(0.1, 0.16, g.y));
    base = mix(base * 0.85, base * 1.7 + vec3(0.1), bar * front);
  } else {
    // Front faces carry the colour mark; the sides stay plain so platforms read as solid blocks.
    float mask = patternMask(p, pattern) * front;
    base = mix(base, base * 0.62 + vec3(0.05), mask);
  }
  if (cracked) {
    // A few jagged cracks running across the face.
    float w1 = abs(fract(p.x * 1.1 + 0.2 * sin(p.y * 9.0) + 0.1 * sin(p.y * 23.0)) - 0.5);
    float w2 = abs(fract(p.y * 2.2 + 0.15 * sin(p.x * 11.0)) - 0.5);
    float crack = max(1.0 - smoothstep(0.025, 0.05, w1), (1.0 - smoothstep(0.03, 0.06, w2)) * step(0.45, fract(p.x * 0.9)));
    base = mix(base, base * 0.25, crack);
  }
  vec3 lit = base * (ambient * ambientTint + 0.55 * key + fill) + base * _Emission;
  float dist = length(v_worldPos - _WorldSpaceCameraPos);
  float fogRange = max(_FogEnd - _FogStart, 0.001);
  float fog = clamp((dist - _FogStart) / fogRange, 0.0, 1.0) * step(0.001, _FogEnd);
  fragColor = vec4(mix(lit, _FogColor.rgb, fog), _Color.a * v_color.a);
}
