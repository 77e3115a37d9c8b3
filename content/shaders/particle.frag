#version 330 core
// Particles: billboards are round sprites with a soft rim (u_softness 0 = hard disc, 1 = puff), or
// rings u_ringWidth of the radius wide (0 = a filled disc);
// mesh particles get a flat two-tone shade so small chips read as solid. Fog as on surfaces.
precision highp float;

in vec4 v_color;
in vec2 v_uv;
in vec3 v_normal;
in vec3 v_worldPos;

uniform vec4 _Color;
uniform float u_billboard;
uniform float u_softness;
uniform float u_ringWidth;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;
uniform vec3 _WorldSpaceCameraPos;

out vec4 fragColor;

void main() {
  vec4 c = _Color * v_color;
  if (u_billboard > 0.5) {
    float d = length(v_uv * 2.0 - 1.0);
    float edge = clamp(u_softness, 0.0, 1.0);
    float a = 1.0 - smoothstep(1.0 - edge - 0.02, 1.0, d);
    if (u_ringWidth > 0.0) {
      // The ring's inner edge, as soft as its outer one.
      float inner = 1.0 - clamp(u_ringWidth, 0.02, 1.0);
      a *= smoothstep(inner - edge * u_ringWidth - 0.02, inner, d);
    }
    if (a <= 0.01) discard;
    c.a *= a;
  } else {
    vec3 n = normalize(v_normal);
    c.rgb *= 0.72 + 0.28 * max(dot(n, normalize(vec3(-0.35, 0.8, -0.5))), 0.0);
  }
  float dist = length(v_worldPos - _WorldSpaceCameraPos);
  float fogRange = max(_FogEnd - _FogStart, 0.001);
  float fog = clamp((dist - _FogStart) / fogRange, 0.0, 1.0) * step(0.001, _FogEnd);
  fragColor = vec4(mix(c.rgb, _FogColor.rgb, fog), c.a);
}
