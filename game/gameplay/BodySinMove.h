#pragma once
// BodySinMove: a platform that swings along a line in step with the player's horizontal position,
// moved as a kinematic body so that whatever stands on it rides along.
//
// Every physics step, with px the player body's x (taken from MainGameParts at the first frame):
//   a = cos((px - start.x) × 2π × _speed + _timingOffset × π)
//   the body is moved (kinematic move) to (start + a × _offset).xy
// start is the object's local position at the first frame (a root object: its world position).
// _offset is in world units, _speed in cycles per world unit of player travel, _timingOffset in
// half cycles. Without a player the phase stays where px = start.x puts it.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
class Rigidbody2D;
template <class T> class TypeInfo;
}  // namespace engine

class BodySinMove : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<BodySinMove>& t);

    // Scene-data setters for code-built levels.
    void Setup(engine::Vector3 offset, float speed, float timingOffset);

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Vector3 _offset{};
    float _speed = 1.0f;
    float _timingOffset = 0.0f;
    engine::Vector3 _startPosition{};
    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<engine::Rigidbody2D> _playerBody;
};
