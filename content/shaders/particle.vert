#version 330 core
// Instanced particles: one unit shape (a quad or a box) per particle, placed by per-instance
// attributes. Billboards face the camera and turn in the view plane; meshes turn about their axis.
precision highp float;

in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
layout(location = 4) in vec4 i_positionSize;  // xyz in simulation space, w = size (world units)
layout(location = 5) in vec4 i_color;
layout(location = 6) in vec4 i_axisAngle;     // rotation axis, angle in radians

uniform mat4 u_model;  // simulation space to world
uniform mat4 u_viewProjection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
uniform float u_billboard;

out vec4 v_color;
out vec2 v_uv;
out vec3 v_normal;
out vec3 v_worldPos;

vec3 rotateAbout(vec3 v, vec3 axis, float angle) {
  float c = cos(angle), s = sin(angle);
  return v * c + cross(axis, v) * s + axis * dot(axis, v) * (1.0 - c);
}

void main() {
  vec3 centre = (u_model * vec4(i_positionSize.xyz, 1.0)).xyz;
  float size = i_positionSize.w;
  vec3 world;
  if (u_billboard > 0.5) {
    float c = cos(i_axisAngle.w), s = sin(i_axisAngle.w);
    vec2 q = vec2(a_position.x * c - a_position.y * s, a_position.x * s + a_position.y * c) * size;
    world = centre + u_cameraRight * q.x + u_cameraUp * q.y;
    v_normal = vec3(0.0, 0.0, -1.0);
  } else {
    vec3 axis = i_axisAngle.xyz;
    world = centre + mat3(u_model) * rotateAbout(a_position * size, axis, i_axisAngle.w);
    v_normal = normalize(mat3(u_model) * rotateAbout(a_normal, axis, i_axisAngle.w));
  }
  v_color = i_color;
  v_uv = a_uv;
  v_worldPos = world;
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
