#pragma once
// RotateBySpeed: tilts its object with a body's horizontal speed (a rocking boat, a swaying sign).
//
// Every frame, with vx the x velocity of _body3D (world units per second):
//   s = clamp(vx, _minSpeed, _maxSpeed);  t = clamp01(s ÷ (_maxSpeed − _minSpeed))
//   target = _minRotation + (_maxRotation − _minRotation) × t
//   the current angle moves toward target by linear interpolation with factor _smooth × frame time
//   the world rotation's z angle = the current angle (degrees; x and y kept)
// With the defaults t is 0.5 at speed 1 and 0 for speeds of 0 or less, so the tilt stays between
// −6° and 0° and never passes 0° for positive speeds.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class Rigidbody2D;
template <class T> class TypeInfo;
}  // namespace engine

class RotateBySpeed : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<RotateBySpeed>& t);
    void SetBody(engine::Rigidbody2D* body) { _body3D = body; }
    float CurrentAngle() const { return _currentAngle; }

    void Update() override;

private:
    engine::Ref<engine::Rigidbody2D> _body3D;  // the body whose speed tilts this object
    float _minRotation = -6.0f;
    float _maxRotation = 6.0f;
    float _minSpeed = -1.0f;
    float _maxSpeed = 1.0f;
    float _smooth = 4.0f;
    float _currentAngle = 0.0f;
};
