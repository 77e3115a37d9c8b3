#pragma once
// DitheringPostProcess: adds a faint noise to the camera's picture so gradients (sky, fog, water)
// do not band. The noise image tiles one texel per pixel and shifts every frame:
// "_NoiseParams" = (source width / noise width, source height / noise height, random 0..1, 0).
// On a device whose graphics quality is Poor it switches itself off for good at creation.
// Being the camera's last pass, it also smooths the picture's edges first (`_antiAliasing`, on by
// default: a fast approximate anti-aliasing in the same pass, so it costs no extra blit).
//
// `_shader` names content/shaders/NAME.frag (over blit.vert). `_noiseTexture` is set by code; when
// unset a 64 x 64 white-noise image is made. The per-frame random value comes from the effect's own
// stream, so drawing never changes the game's random sequence (replays stay the same with or
// without a window).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/ImageEffect.h"

namespace engine {
template <class T>
class TypeInfo;
class Material;
class Texture;
}  // namespace engine

class DitheringPostProcess : public engine::ImageEffect {
 public:
  static constexpr int kNoiseSize = 64;

  static void Describe(engine::TypeInfo<DitheringPostProcess>& t);
  const std::shared_ptr<engine::Material>& material() const { return _material; }
  static std::shared_ptr<engine::Texture> MakeNoiseTexture(int size, uint32_t seed);

  void Awake() override;
  void OnEnable() override;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

  std::string _shader = "dither";
  bool _antiAliasing = true;
  std::shared_ptr<engine::Texture> _noiseTexture;

 private:
  float NextRandom01();
  std::shared_ptr<engine::Material> _material;
  bool _offForGood = false;
  uint32_t _randomState = 0x9E3779B9u;
};
