#version 330 core
// Interface vertices: screen pixels (y down from the top-left corner) and texels of the bound
// texture, so atlases can grow without moving what is already placed in them.
precision highp float;

in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;

uniform vec2 u_screenSize;
uniform sampler2D u_texture;

out vec2 v_uv;
out vec4 v_color;

void main() {
  vec2 ndc = vec2(a_position.x / u_screenSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_screenSize.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
  v_uv = a_uv / vec2(textureSize(u_texture, 0));
  v_color = a_color;
}
