#pragma once
// Shaker: a smooth-noise wobble of an object's local position around where it was created, for the
// remaining shake time (capped at `_maxShakeDuration` seconds); returns home and disables itself.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
}

class Shaker : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Shaker>& t);
  void Shake(float duration);
  float remaining() const { return _remaining; }

  void Awake() override;
  void Update() override;

  float _shakeScale = 0.2f;
  float _shakeSpeed = 0.2f;
  float _maxShakeDuration = 1;

  // Smooth value noise in [0, 1] (cosine-interpolated hashed lattice); deterministic.
  static float SmoothNoise(float t, int channel);

 private:
  engine::Vector3 _start{0, 0, 0};
  float _remaining = 0;
  float _noiseTime = 0;
};
