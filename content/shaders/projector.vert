#version 330 core
// A receiving mesh drawn again for a projector: world position and normal for the blob's shape.
precision highp float;

in vec3 a_position;
in vec3 a_normal;

uniform mat4 u_model;
uniform mat4 u_viewProjection;

out vec3 v_worldPos;
out vec3 v_normal;

void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_normal = normalize(mat3(u_model) * a_normal);
  gl_Position = u_viewProjection * world;
}
