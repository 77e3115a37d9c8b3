/*
 * Switches the referenced object on once, in Awake. The target can be another object, and an empty
 * reference is skipped.
 */
#include "game/hud/ActivateOnNonTouchDevices.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"

void ActivateOnNonTouchDevices::Describe(engine::TypeInfo<ActivateOnNonTouchDevices>& t) {
    t.Field("_target", &ActivateOnNonTouchDevices::_target);
}

DICHROMA_COMPONENT(ActivateOnNonTouchDevices)

void ActivateOnNonTouchDevices::Awake() {
    if (engine::GameObject* target = _target.Get()) target->SetActive(true);
}
