/*
 * Steers the rig's own physics body by velocity and leaves integration to the physics step.
 * FixedUpdate picks an aim point and spring constants, shapes the distance per axis and sets the
 * next velocity; LateUpdate then holds the height floor. The last aim point is shared state: it is
 * refreshed while a target exists and steered to once the target is gone.
 */
#include "game/gameplay/GameCameraFollow.h"

#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

void GameCameraFollow::Describe(engine::TypeInfo<GameCameraFollow>& t) {
  t.Field("_targetBody", &GameCameraFollow::_targetBody)
      .Field("_areaDetector", &GameCameraFollow::_areaDetector)
      .Field("_offset", &GameCameraFollow::_offset)
      .Field("_friction", &GameCameraFollow::_friction)
      .Field("_elasticity", &GameCameraFollow::_elasticity)
      .Field("_powFactor", &GameCameraFollow::_powFactor)
      .Field("_beforePowMul", &GameCameraFollow::_beforePowMul)
      .Field("_noTargetFriction", &GameCameraFollow::_noTargetFriction)
      .Field("_noTargetElasticity", &GameCameraFollow::_noTargetElasticity)
      .Field("_reverseMovementElasticityMul", &GameCameraFollow::_reverseMovementElasticityMul)
      .Field("_reverseMovementThreshold", &GameCameraFollow::_reverseMovementThreshold)
      .Field("_forwardMovementThreshold", &GameCameraFollow::_forwardMovementThreshold)
      .Method("ResetCameraPos", &GameCameraFollow::ResetCameraPos);
}

DICHROMA_COMPONENT(GameCameraFollow)

engine::Rigidbody2D* GameCameraFollow::Body() {
  if (!_body) _body = GetComponent<engine::Rigidbody2D>();
  return _body.Get();
}

void GameCameraFollow::Start() { Body(); }

void GameCameraFollow::ResetCameraPos() {
  engine::Rigidbody2D* target = _targetBody.Get();
  if (!target) return;
  const Vector2 p = target->position();
  const Vector3 pos{p.x + _offset.x, p.y + _offset.y, target->transform().position().z + _offset.z};
  transform().SetPosition(pos);
  // The body is moved along with the transform and stopped, so the spring starts from rest at the
  // new place.
  if (engine::Rigidbody2D* body = Body()) {
    body->SetPosition(Vector2{pos.x, pos.y});
    body->SetVelocity(Vector2{0, 0});
  }
  // Keeps the rig here if the target is cleared before the next fixed step.
  _targetPosition = Vector2{pos.x, pos.y};
}

namespace {
// |d * mul| ^ pow with the sign of d.
float Shaped(float d, float mul, float pow) {
  if (d == 0) return 0;
  // The power is taken of the absolute value because a negative base with a fractional exponent
  // gives NaN; -2 with exponent 1.4 gives about -2.64.
  const float a = std::pow(std::fabs(d * mul), pow);
  return d > 0 ? a : -a;
}
}  // namespace

void GameCameraFollow::FixedUpdate() {
  engine::Rigidbody2D* body = Body();
  if (!body) return;
  const float dt = engine::Time::fixedDeltaTime();
  const Vector2 v = body->velocity();
  Vector2 e = _elasticity;
  Vector2 f = _friction;
  Vector2 aim;
  if (engine::Rigidbody2D* target = _targetBody.Get()) {
    aim = target->position() + Vector2{_offset.x, _offset.y};
    const Vector2 targetVelocity = target->velocity();
    // Look behind a slow player: standing, the camera aims 0.5 units further left.
    const float s = Mathf::Clamp(targetVelocity.x, 0.0f, _forwardMovementThreshold);
    // At 2.5 units per second with a threshold of 5 the shift is -0.25; at 5 or faster it is gone.
    aim.x += -0.5f * (1 - s / _forwardMovementThreshold);
    // Inside an area region a player moving backwards gets up to one unit of room and a stiffer spring.
    if (AreaDetector* areas = _areaDetector.Get(); areas && areas->AreaTypeMask() != 0) {
      // A speed of -2.5 with threshold 5 gives r = 0.5: a multiplier of 2 then makes the spring
      // 1.5 times as stiff and the aim moves 0.5 left.
      const float r = Mathf::Clamp(-targetVelocity.x, 0.0f, _reverseMovementThreshold) / _reverseMovementThreshold;
      e.x *= 1 + (_reverseMovementElasticityMul - 1) * r;
      e.y *= 1 + (_reverseMovementElasticityMul - 1) * r;
      aim.x -= r;
    }
    aim.y = std::max(aim.y, kMinHeight);
    // Stored after the shifts and the height floor, so a lost target leaves the final aim point
    // behind.
    _targetPosition = aim;
  } else {
    aim = _targetPosition;
    e = _noTargetElasticity;
    f = _noTargetFriction;
  }
  const Vector2 d = aim - body->position();
  const float ax = Shaped(d.x, _beforePowMul.x, _powFactor.x);
  const float ay = Shaped(d.y, _beforePowMul.y, _powFactor.y);
  // The factor damps the old velocity and the new push together. From rest, 1 unit away in x, a
  // 0.02 s step with the defaults gives 0.7 * (0.02 * 100 * 1) = 1.4.
  body->SetVelocity(Vector2{f.x * (v.x + dt * e.x * ax), f.y * (v.y + dt * e.y * ay)});
}

void GameCameraFollow::LateUpdate() {
  Vector3 local = transform().localPosition();
  // The aim point has its own floor, but the spring can overshoot below it, so the rig is checked
  // as well.
  if (local.y < kMinHeight) {
    local.y = kMinHeight;
    transform().SetLocalPosition(local);
  }
}
