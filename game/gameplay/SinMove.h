#pragma once
// SinMove: swings its object along a line in step with the player's horizontal position (scenery;
// a platform the player stands on uses BodySinMove instead).
//
// After every frame: a = cos((px - start.x) × 2π × _speed + _timingOffset × π) and
// local position = start + a × _offset, with px the player's x (its body, from MainGameParts at
// the first frame) and start the local position at the first frame. Units as for BodySinMove.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
class Rigidbody2D;
template <class T> class TypeInfo;
}  // namespace engine

class SinMove : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<SinMove>& t);
    void Setup(engine::Vector3 offset, float speed, float timingOffset);

    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 _offset{};
    float _speed = 1.0f;
    float _timingOffset = 0.0f;
    engine::Vector3 _startPosition{};
    engine::Ref<engine::Rigidbody2D> _playerBody;
};
