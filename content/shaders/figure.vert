#version 330 core
// The character figure: world-space position and normal for light and fog; a_uv carries the
// figure-space rest position that the colour pattern is drawn in.
precision highp float;

in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec2 a_uv;

uniform mat4 u_model;
uniform mat4 u_viewProjection;

out vec3 v_worldPos;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;

void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_normal = normalize(mat3(u_model) * a_normal);
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = u_viewProjection * world;
}
