/*
 * Registers the component with no fields and no behaviour of its own.
 */
#include "game/hud/ActivateOnTouchDevices.h"

#include "engine/data/Reflection.h"

void ActivateOnTouchDevices::Describe(engine::TypeInfo<ActivateOnTouchDevices>&) {}

DICHROMA_COMPONENT(ActivateOnTouchDevices)
