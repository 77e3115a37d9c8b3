/*
 * Switches its own object off in Awake without testing for a touch device, so the choice lies in
 * attaching the component.
 */
#include "game/hud/DeactivateOnNonTouchDevices.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"

void DeactivateOnNonTouchDevices::Describe(engine::TypeInfo<DeactivateOnNonTouchDevices>&) {}

DICHROMA_COMPONENT(DeactivateOnNonTouchDevices)

void DeactivateOnNonTouchDevices::Awake() { gameObject().SetActive(false); }
