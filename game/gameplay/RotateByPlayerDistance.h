#pragma once
// RotateByPlayerDistance: turns its object from a start pose to an end pose as the player comes
// near (scenery: a drawbridge, a gate, a sign).
//
// At creation it remembers its x (world) and takes _startRotation (local angles, degrees). After
// every frame, with px the player's x (its body, from MainGameParts at the first frame) and the
// pivot at x − _distanceOffset:
//   _stopWhenPlayerIsOnTheRightSide and px > pivot: _endRotation, and the component disables itself
//   otherwise t = 1 − |px − pivot| ÷ _startDistance; if t ≥ 0:
//       angles = _startRotation + (_endRotation − _startRotation) × clamp01(_rotationCurve(t))
// A player farther than _startDistance (world units) from the pivot leaves the pose alone.
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
class Rigidbody2D;
template <class T> class TypeInfo;
}  // namespace engine

class RotateByPlayerDistance : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<RotateByPlayerDistance>& t);
    void Setup(engine::Vector3 startRotation, engine::Vector3 endRotation, float startDistance, float distanceOffset,
               bool stopWhenPlayerIsOnTheRightSide);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 _startRotation{};
    engine::Vector3 _endRotation{};
    float _startDistance = 5.0f;
    float _distanceOffset = 0.5f;
    bool _stopWhenPlayerIsOnTheRightSide = false;
    engine::AnimationCurve _rotationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float _x = 0.0f;
    engine::Ref<engine::Rigidbody2D> _playerBody;
};
