/*
 * Registers MainGameSetup with no described fields, since its values are static.
 */
#include "game/gameplay/MainGameSetup.h"

#include "engine/data/Reflection.h"

void MainGameSetup::Describe(engine::TypeInfo<MainGameSetup>&) {}

DICHROMA_COMPONENT(MainGameSetup)
