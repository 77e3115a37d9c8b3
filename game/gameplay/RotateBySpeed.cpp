/*
 * Turns a body's horizontal velocity into a target tilt and eases a stored angle toward it every
 * frame. That angle lives in _currentAngle between frames, so changes made to the world z angle
 * elsewhere are overwritten.
 */
#include "game/gameplay/RotateBySpeed.h"

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

void RotateBySpeed::Update() {
    if (!_body3D) return;
    const float s = engine::Mathf::Clamp(_body3D->velocity().x, _minSpeed, _maxSpeed);
    const float range = _maxSpeed - _minSpeed;
    // Equal speed limits would divide by zero, so t falls back to 0 and the target becomes
    // _minRotation.
    const float t = range != 0.0f ? engine::Mathf::Clamp01(s / range) : 0.0f;
    const float target = _minRotation + (_maxRotation - _minRotation) * t;
    _currentAngle = engine::Mathf::Lerp(_currentAngle, target, _smooth * engine::Time::deltaTime());
    engine::Vector3 angles = transform().eulerAngles();
    angles.z = _currentAngle;
    transform().SetEulerAngles(angles);
}

void RotateBySpeed::Describe(engine::TypeInfo<RotateBySpeed>& t) {
    t.Field("_body3D", &RotateBySpeed::_body3D)
        .Field("_minRotation", &RotateBySpeed::_minRotation)
        .Field("_maxRotation", &RotateBySpeed::_maxRotation)
        .Field("_minSpeed", &RotateBySpeed::_minSpeed)
        .Field("_maxSpeed", &RotateBySpeed::_maxSpeed)
        .Field("_smooth", &RotateBySpeed::_smooth);
}

DICHROMA_COMPONENT(RotateBySpeed)
