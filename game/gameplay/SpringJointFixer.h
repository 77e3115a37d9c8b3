#pragma once
// SpringJointFixer: gives every spring joint on its object the game's spring settings and hangs
// it just below where it is now.
//
// At creation, for every SpringJoint2D on its object: connected anchor = the joint's anchor in
// world coordinates + _offset (world units, default (0, 0.1)); damping ratio kDampingRatio (0.4),
// frequency kFrequency (2.5 Hz), rest length kDistance (0.005 world units).
#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {
template <class T> class TypeInfo;
}

class SpringJointFixer : public engine::Behaviour {
public:
    static constexpr float kDampingRatio = 0.4f;
    static constexpr float kFrequency = 2.5f;
    static constexpr float kDistance = 0.005f;

    static void Describe(engine::TypeInfo<SpringJointFixer>& t);
    void Awake() override;

private:
    engine::Vector2 _offset{0.0f, 0.1f};
};
