#pragma once
// MoveInDirection: drifts its object at a constant velocity (world units per second of game time).
//
// Every frame: position += _direction × frame time. Moves the Transform only: for scenery, not for
// bodies the player stands on (those are moved by BodySinMove or BodySinMoveAndRotation).
#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {
template <class T> class TypeInfo;
}

class MoveInDirection : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<MoveInDirection>& t);
    void SetDirection(engine::Vector3 direction) { _direction = direction; }
    void Update() override;

private:
    engine::Vector3 _direction{};
};
