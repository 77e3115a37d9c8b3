/*
 * Blits the camera picture through a material that it feeds with a small grey noise texture, the
 * tiling ratio, a new random number per image and the anti-aliasing switch. Awake builds the
 * material and the texture that OnRenderImage relies on, so it has to run first. NextBits serves
 * both the noise pixels and the per-image number, each from its own state.
 */
#include "game/effects/DitheringPostProcess.h"

#include <vector>

#include "engine/data/Reflection.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "game/core/LocalSettings.h"

void DitheringPostProcess::Describe(engine::TypeInfo<DitheringPostProcess>& t) {
  t.Field("_shader", &DitheringPostProcess::_shader).Field("_antiAliasing", &DitheringPostProcess::_antiAliasing);
}

DICHROMA_COMPONENT(DitheringPostProcess)

namespace {
// xorshift32: small, fast, and independent of the game's random stream.
uint32_t NextBits(uint32_t& state) {
  // These steps never turn a non-zero state into zero, while a zero state would stay zero for
  // ever.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
}  // namespace

std::shared_ptr<engine::Texture> DitheringPostProcess::MakeNoiseTexture(int size, uint32_t seed) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  // Seed 0 would give only zeros and so a black image; 1 takes its place.
  uint32_t state = seed ? seed : 1;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    // The top byte of the draw becomes the grey level: 0x80000000 gives 128.
    const uint8_t v = static_cast<uint8_t>(NextBits(state) >> 24);
    rgba[i] = rgba[i + 1] = rgba[i + 2] = v;
    rgba[i + 3] = 255;
  }
  auto texture = engine::Texture::FromPixels(size, size, std::move(rgba));
  texture->name = "DitherNoise";
  texture->filterMode = engine::TextureFilterMode::Point;
  texture->wrapMode = engine::TextureWrapMode::Repeat;
  return texture;
}

void DitheringPostProcess::Awake() {
  _material = std::make_shared<engine::Material>(_shader);
  if (!_noiseTexture) _noiseTexture = MakeNoiseTexture(kNoiseSize, 0x2545F491u);
  _material->SetTexture("_NoiseTex", _noiseTexture);
  if (LocalSettings::GraphicsQuality() == LocalSettings::GraphicsQualityEnum::Poor) {
    // The flag outlives this call: OnEnable reads it and switches the effect off again if
    // something enables it later.
    _offForGood = true;
    SetEnabled(false);
  }
}

void DitheringPostProcess::OnEnable() {
  if (_offForGood) SetEnabled(false);
}

float DitheringPostProcess::NextRandom01() {
  // Keeps 24 bits, which a float holds exactly, so the result stays below 1: the largest is
  // 16777215 / 16777216.
  return static_cast<float>(NextBits(_randomState) >> 8) / static_cast<float>(1u << 24);
}

void DitheringPostProcess::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  const float noiseW = static_cast<float>(_noiseTexture->width()), noiseH = static_cast<float>(_noiseTexture->height());
  // A 1280 x 720 source over 64 x 64 noise gives 20 and 11.25 repeats, which need the texture's
  // Repeat wrap mode.
  _material->SetVector("_NoiseParams", engine::Vector4{static_cast<float>(source->width()) / noiseW,
                                                       static_cast<float>(source->height()) / noiseH,
                                                       NextRandom01(), 0});
  _material->SetFloat("_AntiAliasing", _antiAliasing ? 1.0f : 0.0f);
  engine::Graphics::Blit(source, destination, _material.get());
}
