#pragma once
// AreaAffector: a trigger region that switches off the player's acceleration, friction or
// gravity (read by the player's AreaDetector) and pushes a body inside it with a constant
// force every physics step.
//
//   AreaTypeMask()   OR of AreaTypeEnum flags
//   a body entering the trigger is remembered (none if the shape has no body); any shape
//   leaving forgets it; a remembered body gets (_force.x, _force.y) every physics step.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
template <class T> class TypeInfo;
}

class AreaAffector : public engine::Behaviour {
public:
    // Bit flags.
    enum AreaTypeEnum : int32_t {
        NoAcceleration = 1,
        NoFriction = 2,
        NoGravity = 4,
    };

    static void Describe(engine::TypeInfo<AreaAffector>& t);

    int AreaTypeMask() const { return _areaTypeMask; }
    void SetAreaTypeMask(int mask) { _areaTypeMask = mask; }
    void SetForce(engine::Vector3 force) { _force = force; }

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    int _areaTypeMask = 0;
    engine::Vector3 _force{};
    engine::Ref<engine::Rigidbody2D> _affectedBody;
};
