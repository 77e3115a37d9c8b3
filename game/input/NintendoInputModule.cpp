/*
 * Registers the module's two tuning values with reflection; _nextActionTime and
 * _successiveMovementActionsCouunt are left out as running state.
 */
#include "game/input/NintendoInputModule.h"

#include "engine/data/Reflection.h"

void NintendoInputModule::Describe(engine::TypeInfo<NintendoInputModule>& t) {
    t.Field("_inputActionsPerSecond", &NintendoInputModule::_inputActionsPerSecond)
        .Field("_waitAfterFirstAction", &NintendoInputModule::_waitAfterFirstAction);
}

DICHROMA_COMPONENT(NintendoInputModule)
