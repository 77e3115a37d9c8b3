#version 330 core
// Noise dithering: adds a faint, per-frame shifting noise to break colour banding in gradients
// (sky, fog). _NoiseParams = (source width / noise width, source height / noise height, random
// 0..1, 0): the noise image tiles at one texel per pixel and moves every frame.
precision highp float;

in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform vec4 _NoiseParams;
out vec4 fragColor;

void main() {
  vec4 color = texture(_MainTex, v_uv);
  vec2 noiseUv = v_uv * _NoiseParams.xy + vec2(_NoiseParams.z, fract(_NoiseParams.z * 7.31));
  float noise = texture(_NoiseTex, noiseUv).r - 0.5;
  fragColor = vec4(color.rgb + noise * (2.0 / 255.0), color.a);
}
