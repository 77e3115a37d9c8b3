/*
 * Enables the referenced input module once, when the component awakes; if the reference is empty,
 * nothing happens.
 */
#include "game/input/InputModuleSelector.h"

#include "engine/data/Reflection.h"
#include "game/input/NintendoInputModule.h"

void InputModuleSelector::Describe(engine::TypeInfo<InputModuleSelector>& t) {
    t.Field("_nswitchInputModule", &InputModuleSelector::_nswitchInputModule);
}

DICHROMA_COMPONENT(InputModuleSelector)

void InputModuleSelector::Awake() {
    if (NintendoInputModule* module = _nswitchInputModule.Get()) module->SetEnabled(true);
}
