#version 330 core
// Depth view (pass 0): eye distance as grey, black at the camera, white at the far plane.
precision highp float;

in vec2 v_uv;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ClipPlanes;  // near, far
out vec4 fragColor;

void main() {
  float n = _ClipPlanes.x, f = _ClipPlanes.y;
  float z = texture(_CameraDepthTexture, v_uv).r * 2.0 - 1.0;
  float distance = 2.0 * n * f / (f + n - z * (f - n));
  fragColor = vec4(vec3(clamp(distance / f, 0.0, 1.0)), 1.0);
}
