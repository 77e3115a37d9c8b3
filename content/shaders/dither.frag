#version 330 core
// The last image pass: edge anti-aliasing, then noise dithering.
//
// Anti-aliasing (`_AntiAliasing` > 0.5): a fast approximate pass over the finished picture. It
// measures the brightness contrast around each pixel; where it finds an edge it blends along the
// edge's direction (estimated from the four diagonal neighbours), up to 8 texels, and keeps the
// wider blend only when it stays within the neighbourhood's brightness range.
// Dithering: adds a faint, per-frame shifting noise to break colour banding in gradients (sky,
// fog). _NoiseParams = (source width / noise width, source height / noise height, random 0..1, 0):
// the noise image tiles at one texel per pixel and moves every frame.
precision highp float;

in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _NoiseTex;
uniform vec4 _NoiseParams;
uniform float _AntiAliasing;
out vec4 fragColor;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

vec4 antiAliased(vec2 uv) {
  vec2 ts = _MainTex_TexelSize.xy;
  vec4 centre = texture(_MainTex, uv);
  float lNW = luma(texture(_MainTex, uv + vec2(-1.0, -1.0) * ts).rgb);
  float lNE = luma(texture(_MainTex, uv + vec2(1.0, -1.0) * ts).rgb);
  float lSW = luma(texture(_MainTex, uv + vec2(-1.0, 1.0) * ts).rgb);
  float lSE = luma(texture(_MainTex, uv + vec2(1.0, 1.0) * ts).rgb);
  float lM = luma(centre.rgb);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  if (lMax - lMin < max(0.03, lMax * 0.1)) return centre;  // flat: leave it alone
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.25 * (1.0 / 8.0), 1.0 / 128.0);
  float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * ts;
  vec3 a = 0.5 * (texture(_MainTex, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(_MainTex, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(_MainTex, uv - dir * 0.5).rgb + texture(_MainTex, uv + dir * 0.5).rgb);
  float lB = luma(b);
  return vec4((lB < lMin || lB > lMax) ? a : b, centre.a);
}

void main() {
  vec4 color = _AntiAliasing > 0.5 ? antiAliased(v_uv) : texture(_MainTex, v_uv);
  vec2 noiseUv = v_uv * _NoiseParams.xy + vec2(_NoiseParams.z, fract(_NoiseParams.z * 7.31));
  float noise = texture(_NoiseTex, noiseUv).r - 0.5;
  fragColor = vec4(color.rgb + noise * (2.0 / 255.0), color.a);
}
