#pragma once
// GameCameraFollow: moves the camera rig, a 2D physics body of its own, toward a point near the
// player with a non-linear spring and a per-step velocity factor, so the camera lags and overshoots
// softly, frames a slow player a little to the left, and gives a player pushed backwards inside an
// area region more room before it catches up. Without a target (cleared on death and when leaving)
// it glides on to the last aimed point with a looser spring and less friction.
//
// Units: world units and seconds; elasticity is an acceleration per unit of (shaped) distance.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/AreaDetector.h"

namespace engine {
template <class T>
class TypeInfo;
}

class GameCameraFollow : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<GameCameraFollow>& t);

  // Places the rig at the target's position plus `_offset` at once.
  void ResetCameraPos();

  engine::Rigidbody2D* targetBody() const { return _targetBody.Get(); }
  void SetTargetBody(engine::Rigidbody2D* body) { _targetBody = body; }
  void SetAreaDetector(AreaDetector* detector) { _areaDetector = detector; }
  engine::Vector3 offset() const { return _offset; }
  void SetOffset(engine::Vector3 offset) { _offset = offset; }
  engine::Vector2 targetPosition() const { return _targetPosition; }

  // The lowest height the aimed point and the rig may take.
  static constexpr float kMinHeight = 0.2f;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  engine::Ref<engine::Rigidbody2D> _targetBody;
  engine::Ref<AreaDetector> _areaDetector;
  engine::Vector3 _offset{0, 0, 0};
  engine::Vector2 _friction{0.7f, 0.7f};
  engine::Vector2 _elasticity{100, 60};
  engine::Vector2 _powFactor{1, 1.4f};
  engine::Vector2 _beforePowMul{1, 1};
  engine::Vector2 _noTargetFriction{0.97f, 0.97f};
  engine::Vector2 _noTargetElasticity{20, 20};
  float _reverseMovementElasticityMul = 2;
  float _reverseMovementThreshold = 5;
  float _forwardMovementThreshold = 5;

 private:
  engine::Rigidbody2D* Body();
  engine::Ref<engine::Rigidbody2D> _body;
  engine::Vector2 _targetPosition{0, 0};
};
