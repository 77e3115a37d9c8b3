#pragma once
// Rotate: turns its object steadily while it is on screen (scenery: wheels, fans, stars).
//
// At creation it remembers its local rotation angles. It is switched on when its object becomes
// visible to a camera and off when it becomes invisible to all of them (an object without a
// renderer gets no such notice and keeps its enabled state). Every frame while enabled:
//   local rotation angles = start + _rotationVector × _speed × (seconds since the level loaded)
// Angles in degrees; _speed scales _rotationVector (degrees per second along each axis).
#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {
template <class T> class TypeInfo;
}

class Rotate : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<Rotate>& t);
    void Setup(engine::Vector3 rotationVector, float speed) {
        _rotationVector = rotationVector;
        _speed = speed;
    }

    void Awake() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

private:
    engine::Vector3 _rotationVector{0.0f, 1.0f, 0.0f};
    float _speed = 1.0f;
    engine::Vector3 _startAngles{};
};
