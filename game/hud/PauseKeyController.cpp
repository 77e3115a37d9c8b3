/*
 * Turns the pause key into a press of whichever on-screen button fits the moment. Update polls the
 * key, and the static PressPauseKey keeps no state: it finds the menu and HUD anew at each press.
 */
#include "game/hud/PauseKeyController.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/CoreManagers.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PauseManager.h"
#include "game/hud/PauseMenuManager.h"
#include "game/input/GeneralInput.h"

void PauseKeyController::Describe(engine::TypeInfo<PauseKeyController>&) {}

DICHROMA_COMPONENT(PauseKeyController)

void PauseKeyController::PressPauseKey() {
    CoreManagers* core = CoreManagers::Instance();
    if (!core) return;
    auto* pause = dynamic_cast<PauseManager*>(core->PauseManager());
    PauseMenuManager* menu = pause ? pause->PauseMenu() : nullptr;
    if (menu && menu->IsShown()) {
        // Returns even when the menu refuses the press, so one key press never reaches both
        // buttons.
        menu->ContinueButtonPressed();
        return;
    }
    if (auto* hud = dynamic_cast<HUDManager*>(core->HUDManager())) hud->PauseButtonWasPressed();
}

void PauseKeyController::Update() {
    if (GeneralInput::GetButtonDown(GeneralInput::Action::Pause)) PressPauseKey();
}
