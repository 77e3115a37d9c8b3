/*
 * Registers the component with no fields; attaching it adds no behaviour.
 */
#include "game/hud/DeactivateOnTouchDevices.h"

#include "engine/data/Reflection.h"

void DeactivateOnTouchDevices::Describe(engine::TypeInfo<DeactivateOnTouchDevices>&) {}

DICHROMA_COMPONENT(DeactivateOnTouchDevices)
