#pragma once
// Jumping: bobs its object up and down (scenery).
//
// At the first frame it remembers its position; every frame y = start.y + 0.4 × sin(2 × seconds
// since the level loaded), x and z unchanged (world units, world space).
#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {
template <class T> class TypeInfo;
}

class Jumping : public engine::Behaviour {
public:
    static constexpr float kHeight = 0.4f;         // world units
    static constexpr float kAngularSpeed = 2.0f;   // radians per second

    static void Describe(engine::TypeInfo<Jumping>& t);
    void Start() override;
    void Update() override;

private:
    engine::Vector3 _startPosition{};
};
