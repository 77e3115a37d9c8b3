#version 330 core
// Blob shadow: an ellipse filling the projector's box across, soft at the rim, only on surfaces
// that face the projector.
precision highp float;

in vec3 v_worldPos;
in vec3 v_normal;

uniform mat4 u_projector;  // world to the projector's clip space
uniform vec3 u_towardProjector;
uniform vec4 _Color;
uniform float u_softness;

out vec4 fragColor;

void main() {
  vec4 p = u_projector * vec4(v_worldPos, 1.0);
  vec3 ndc = p.xyz / p.w;
  if (abs(ndc.x) > 1.0 || abs(ndc.y) > 1.0 || abs(ndc.z) > 1.0) discard;
  float r = length(ndc.xy);
  float soft = clamp(u_softness, 0.0, 1.0);
  float a = 1.0 - smoothstep(1.0 - soft - 0.01, 1.0, r);
  a *= smoothstep(0.2, 0.5, dot(normalize(v_normal), u_towardProjector));
  if (a <= 0.004) discard;
  fragColor = vec4(_Color.rgb, _Color.a * a);
}
