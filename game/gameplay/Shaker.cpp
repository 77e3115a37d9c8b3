/*
 * Adds a wandering noise offset to the local position recorded at creation. Shake tops up a time
 * budget and enables the component; Update spends it, then restores the position and disables
 * itself. _noiseTime is not reset between shakes, so a new one continues along the noise.
 */
#include "game/gameplay/Shaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void Shaker::Describe(engine::TypeInfo<Shaker>& t) {
  t.Field("_shakeScale", &Shaker::_shakeScale)
      .Field("_shakeSpeed", &Shaker::_shakeSpeed)
      .Field("_maxShakeDuration", &Shaker::_maxShakeDuration)
      .Method("Shake", &Shaker::Shake);
}

DICHROMA_COMPONENT(Shaker)

namespace {
// Hashes the cell and channel with wrapping unsigned arithmetic into a repeatable value from 0 to
// 1. Only 24 bits are kept, which a float holds exactly.
float Lattice(int32_t i, int channel) {
  uint32_t h = static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(channel) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
}  // namespace

float Shaker::SmoothNoise(float t, int channel) {
  // Rounding down, not toward zero, keeps t − f from going negative when t is negative.
  const float f = std::floor(t);
  const int32_t i = static_cast<int32_t>(f);
  // The cosine weight is flat at both ends, so cells join without a kink: t = 2.25 gives u of
  // about 0.146.
  const float u = (1 - std::cos((t - f) * 3.14159265f)) * 0.5f;
  return Lattice(i, channel) * (1 - u) + Lattice(i + 1, channel) * u;
}

void Shaker::Awake() {
  _start = transform().localPosition();
  SetEnabled(false);
}

void Shaker::Shake(float duration) {
  if (duration <= 0) return;
  // Shakes add up to the cap: 0.7 s left plus 0.5 s becomes 1 s by default, not 1.2 s.
  _remaining = std::min(_remaining + duration, _maxShakeDuration);
  SetEnabled(true);
}

void Shaker::Update() {
  _remaining -= engine::Time::deltaTime();
  if (_remaining <= 0) {
    _remaining = 0;
    transform().SetLocalPosition(_start);
    SetEnabled(false);
    return;
  }
  // The noise is sampled at _shakeSpeed lattice cells per frame of 1/60 s.
  _noiseTime += _shakeSpeed * engine::Time::deltaTime() * 60;
  const engine::Vector3 n{SmoothNoise(_noiseTime, 0), SmoothNoise(_noiseTime, 1), 0};
  // Subtracting 0.5 centres the noise, so each axis strays at most half of _shakeScale, 0.1 by
  // default.
  transform().SetLocalPosition(_start + engine::Vector3{n.x - 0.5f, n.y - 0.5f, 0} * _shakeScale);
}
