#version 330 core
// Water surface: world position for the ripples and fog, clip position for the screen-space
// lookup of the reflection.
precision highp float;

in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec2 a_uv;

uniform mat4 u_model;
uniform mat4 u_viewProjection;

out vec3 v_worldPos;
out vec4 v_clipPos;

void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_clipPos = u_viewProjection * world;
  gl_Position = v_clipPos;
}
