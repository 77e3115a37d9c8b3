#version 330 core
// Vertex colour times the texture (plain images bind a white texel; glyph atlases are swizzled
// to white with the coverage in alpha). Blended by alpha.
precision mediump float;

uniform sampler2D u_texture;

in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

void main() { fragColor = v_color * texture(u_texture, v_uv); }
