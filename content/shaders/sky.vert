#version 330 core
// The sky: one full-screen triangle, drawn without depth before everything else; the fragment
// stage finds each pixel's view direction from the inverse view-projection.
precision highp float;

out vec2 v_ndc;

void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  v_ndc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
