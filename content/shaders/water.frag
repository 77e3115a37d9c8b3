#version 330 core
// Water: the mirrored scene (_MainTex, drawn by the reflection camera for this same view, so it is
// read at the fragment's own screen position), shifted by small moving ripples, mixed with the deep
// colour by a Fresnel term (more mirror at grazing angles), tinted by the environment (_TintColor)
// and fogged like the rest of the scene.
precision highp float;

in vec3 v_worldPos;
in vec4 v_clipPos;

uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform vec4 _DeepColor;
uniform float _WaveScale;
uniform float _Distortion;
uniform vec4 _Time;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;

out vec4 fragColor;

void main() {
  vec2 p = v_worldPos.xz * _WaveScale;
  float t = _Time.y;
  // Two crossing wave trains; their slopes give the surface a normal and the reflection a shift.
  vec2 slope = vec2(cos(p.x * 1.3 + t * 1.1 + sin(p.y * 0.6 + t * 0.4)),
                    cos(p.y * 1.9 - t * 0.9 + sin(p.x * 0.45 - t * 0.3)));
  slope += 0.5 * vec2(cos(p.x * 3.1 - p.y * 2.3 + t * 2.0), cos(p.x * 2.7 + p.y * 3.3 - t * 1.7));
  vec3 normal = normalize(vec3(slope.x * 0.08, 1.0, slope.y * 0.08));

  vec3 toEye = _WorldSpaceCameraPos - v_worldPos;
  float dist = length(toEye);
  vec3 view = toEye / max(dist, 0.0001);
  float cosine = clamp(dot(view, normal), 0.0, 1.0);
  float fresnel = 0.4 + 0.6 * pow(1.0 - cosine, 4.0);

  vec2 screenUv = v_clipPos.xy / v_clipPos.w * 0.5 + 0.5;
  // Far ripples shift less, so the horizon stays calm.
  vec2 shift = slope * _Distortion / (1.0 + dist * 0.05);
  vec3 reflection = texture(_MainTex, clamp(screenUv + shift, 0.001, 0.999)).rgb;

  vec3 color = mix(_DeepColor.rgb, reflection, fresnel) * _TintColor.rgb;
  // A soft sparkle where the ripple faces the key light.
  vec3 lightDir = normalize(vec3(-0.35, 0.8, -0.5));
  float glint = pow(max(dot(reflect(-view, normal), lightDir), 0.0), 80.0);
  color += vec3(glint * 0.35);

  float fogRange = max(_FogEnd - _FogStart, 0.001);
  float fog = clamp((dist - _FogStart) / fogRange, 0.0, 1.0) * step(0.001, _FogEnd);
  fragColor = vec4(mix(color, _FogColor.rgb, fog), 1.0);
}
