#version 330 core
// The character figure: soft light with a bright rim so the small figure reads against any sky,
// the character's colour from `_Color`, vertex colours shading limbs, and the colour marking
// `_Pattern` (1 = diagonal stripes for red, 2 = dots for blue) on the body. Vertices whose colour
// alpha is 0 are accents (the visor) drawn in their own colour, near white.
precision highp float;

in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;

uniform vec4 _Color;
uniform float _Pattern;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;
uniform vec3 _WorldSpaceCameraPos;

out vec4 fragColor;

float patternMask(vec2 p) {
  if (_Pattern > 1.5) {
    vec2 cell = fract(p * 16.0) - 0.5;
    return 1.0 - smoothstep(0.17, 0.23, length(cell));
  }
  if (_Pattern > 0.5) {
    float s = fract((p.x + p.y) * 11.0);
    return step(0.5, s) * (1.0 - step(0.82, s));
  }
  return 0.0;
}

void main() {
  vec3 n = normalize(v_normal);
  vec3 viewDir = normalize(_WorldSpaceCameraPos - v_worldPos);
  vec3 keyDir = normalize(vec3(-0.35, 0.8, -0.5));
  float key = max(dot(n, keyDir), 0.0);
  float rim = pow(1.0 - max(dot(n, viewDir), 0.0), 3.0);
  vec3 base;
  if (v_color.a < 0.5) {
    base = v_color.rgb;
  } else {
    base = _Color.rgb * v_color.rgb;
    float mask = patternMask(v_uv) * step(0.95, v_color.a);
    base = mix(base, base * 0.55 + vec3(0.04), mask);
  }
  vec3 lit = base * (0.55 + 0.5 * key) + vec3(0.22) * rim;
  float dist = length(v_worldPos - _WorldSpaceCameraPos);
  float fogRange = max(_FogEnd - _FogStart, 0.001);
  float fog = clamp((dist - _FogStart) / fogRange, 0.0, 1.0) * step(0.001, _FogEnd);
  fragColor = vec4(mix(lit, _FogColor.rgb, fog * 0.6), 1.0);
}
