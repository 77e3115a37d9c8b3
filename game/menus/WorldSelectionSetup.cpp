/*
 * Registers the component without described fields, since its one value is static.
 */
#include "game/menus/WorldSelectionSetup.h"

#include "engine/data/Reflection.h"

void WorldSelectionSetup::Describe(engine::TypeInfo<WorldSelectionSetup>&) {}

DICHROMA_COMPONENT(WorldSelectionSetup)
