#pragma once
// BodySinMoveAndRotation: a platform that swings along a line and tilts with the swing, either in
// step with the player's horizontal position or over time; moved as a kinematic body so that
// whatever stands on it rides along.
//
// Every physics step:
//   angle = _timingOffset × π + _speed × 2π × (_usePlayerDistance ? px - start.x
//                                                                  : seconds since the level loaded)
//   a = cos(angle)
//   the body is moved (kinematic move) to (start + a × _offset).xy and turned to
//   startRotation + a × _rotationOffset
// px is the player body's x (from MainGameParts at the first frame); start is the object's local
// position and startRotation the body's rotation (degrees), both at the first frame. _offset is in
// world units, _rotationOffset in degrees, _speed in cycles per world unit (player distance) or per
// second (time), _timingOffset in half cycles.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
class Rigidbody2D;
template <class T> class TypeInfo;
}  // namespace engine

class BodySinMoveAndRotation : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<BodySinMoveAndRotation>& t);

    // Scene-data setters for code-built levels.
    void Setup(engine::Vector3 offset, float rotationOffset, float speed, float timingOffset, bool usePlayerDistance);

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Vector3 _offset{};
    float _rotationOffset = 0.0f;
    float _speed = 1.0f;
    float _timingOffset = 0.0f;
    bool _usePlayerDistance = true;
    engine::Vector3 _startPosition{};
    float _startRotation = 0.0f;
    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<engine::Rigidbody2D> _playerBody;
};
