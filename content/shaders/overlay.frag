#version 330 core
// A flat colour over the whole screen, blended by its alpha.
precision highp float;

uniform vec4 _Color;
out vec4 fragColor;

void main() { fragColor = _Color; }
