/*
 * Registers the component with no fields and no code of its own.
 */
#include "game/hud/FullscreenAlign.h"

#include "engine/data/Reflection.h"

void FullscreenAlign::Describe(engine::TypeInfo<FullscreenAlign>&) {}

DICHROMA_COMPONENT(FullscreenAlign)
