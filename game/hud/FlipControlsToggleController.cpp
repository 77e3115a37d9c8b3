/*
 * Ties the flip-controls toggle to the stored setting in both directions: Start copies the setting
 * into the toggle, and the change handler copies the toggle back. The battery saver component
 * merely describes its references.
 */
#include "game/hud/FlipControlsToggleController.h"

#include "engine/data/Reflection.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIText.h"
#include "game/core/LocalSettings.h"

void FlipControlsToggleController::Describe(engine::TypeInfo<FlipControlsToggleController>& t) {
    // The handler is registered by name so that scene data can bind the toggle's change to it.
    t.Field("_toggle", &FlipControlsToggleController::_toggle)
        .Method("ToggleValueHasChanged", &FlipControlsToggleController::ToggleValueHasChanged);
}

void BatterySaverToggleController::Describe(engine::TypeInfo<BatterySaverToggleController>& t) {
    t.Field("_toggle", &BatterySaverToggleController::_toggle).Field("_text", &BatterySaverToggleController::_text);
}

DICHROMA_COMPONENT(FlipControlsToggleController)
DICHROMA_COMPONENT(BatterySaverToggleController)

void FlipControlsToggleController::Start() {
    // Set without notifying, since a notification would run the bound handler and write back the
    // value just read.
    if (engine::Toggle* toggle = _toggle.Get()) toggle->SetIsOnWithoutNotify(LocalSettings::FlipControls());
}

void FlipControlsToggleController::ToggleValueHasChanged() {
    if (engine::Toggle* toggle = _toggle.Get()) LocalSettings::SetFlipControls(toggle->isOn());
}
