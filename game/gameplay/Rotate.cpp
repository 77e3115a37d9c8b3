/*
 * Poses the object each frame from its angles at creation plus an offset computed from the level
 * clock.
 */
#include "game/gameplay/Rotate.h"

#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void Rotate::Awake() { _startAngles = transform().localEulerAngles(); }

void Rotate::Update() {
    // Nothing is accumulated: after a spell disabled, the object jumps to the angle it would have
    // reached anyway.
    transform().SetLocalEulerAngles(_startAngles + _rotationVector * (_speed * engine::Time::timeSinceLevelLoad()));
}

void Rotate::Describe(engine::TypeInfo<Rotate>& t) {
    t.Field("_rotationVector", &Rotate::_rotationVector).Field("_speed", &Rotate::_speed);
}

DICHROMA_COMPONENT(Rotate)
