#pragma once
// Screenshake: a decaying shake of the camera's local position, strength shaped by
// `_strengthCurve` over the shake's life (0..1). Disabled while not shaking; `Shake` restarts it.
// The death effect calls Shake(0.2, 0.08, 75).
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
}

class Screenshake : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<Screenshake>& t);
  void Shake(float duration, float strength, float speed) { Shake(duration, engine::Vector2{strength, strength}, speed); }
  void Shake(float duration, engine::Vector2 strength, float speed);

  void Awake() override;
  void LateUpdate() override;

  bool _unscaledTime = false;
  // Full strength fading to none over the shake unless the scene says otherwise.
  engine::AnimationCurve _strengthCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);

 private:
  float _elapsedTime = 0;
  float _duration = 0;
  engine::Vector2 _strength{0, 0};
  float _speed = 0;
  float _randomOffset = 0;
};
