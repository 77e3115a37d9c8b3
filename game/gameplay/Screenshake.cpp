/*
 * Moves the object along two sine waves around its local origin while enabled. Shake loads the
 * parameters and enables the component; LateUpdate advances the time and disables it once the
 * duration is used up.
 */
#include "game/gameplay/Screenshake.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void Screenshake::Describe(engine::TypeInfo<Screenshake>& t) {
  t.Field("_unscaledTime", &Screenshake::_unscaledTime).Field("_strengthCurve", &Screenshake::_strengthCurve);
}

DICHROMA_COMPONENT(Screenshake)

void Screenshake::Awake() { SetEnabled(false); }

void Screenshake::Shake(float duration, engine::Vector2 strength, float speed) {
  _speed = speed;
  _strength = strength;
  _duration = duration;
  _elapsedTime = 0;
  // A random phase makes repeated shakes start at different points of the wave.
  _randomOffset = engine::Random::Range(0.0f, 10.0f);
  SetEnabled(true);
}

void Screenshake::LateUpdate() {
  // A duration of zero or less counts as finished, which avoids the division; the check below then
  // ends the shake in the same call.
  const float life = _duration > 0 ? _elapsedTime / _duration : 1;
  const float k = _strengthCurve.Evaluate(life);
  const float t = _elapsedTime;
  // The factor 1.3 gives y a different frequency from x, so the path is not one straight line.
  transform().SetLocalPosition(engine::Vector3{_strength.x * k * std::sin(_speed * t + _randomOffset),
                                               _strength.y * k * std::sin(_randomOffset + _speed * t * 1.3f), 0});
  _elapsedTime += _unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (_elapsedTime >= _duration) {
    transform().SetLocalPosition(engine::Vector3{0, 0, 0});
    SetEnabled(false);
  }
}
