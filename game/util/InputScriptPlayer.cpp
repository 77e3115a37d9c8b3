#include "game/util/InputScriptPlayer.h"

#include "engine/input/ScriptedInput.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/TimeManager.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PauseManager.h"
#include "game/hud/PauseMenuManager.h"

namespace {

// The HUD's pause button, as the player presses it (ignored while the HUD is hidden). A game
// scene without a HUD pauses the time manager instead.
void PressPause() {
    CoreManagers* core = CoreManagers::Instance();
    if (auto* hud = core ? dynamic_cast<HUDManager*>(core->HUDManager()) : nullptr)
        hud->PauseButtonWasPressed();
    else if (TimeManager* time = TimeManager::Instance())
        time->SetPause(true);
}

// The pause menu's continue button (ignored unless the menu has been shown for more than 0.5 s
// of real time; the run plays again 1.2 s later). Without a pause screen: the time manager's
// pause ends.
void PressContinue() {
    CoreManagers* core = CoreManagers::Instance();
    if (auto* pause = core ? dynamic_cast<PauseManager*>(core->PauseManager()) : nullptr) {
        if (PauseMenuManager* menu = pause->PauseMenu()) menu->ContinueButtonPressed();
    } else if (TimeManager* time = TimeManager::Instance()) {
        time->SetPause(false);
    }
}

}  // namespace

void InputScriptPlayer::FeedFrame(int frame, engine::ScriptedInput& input) {
    const auto& entries = _script->entries;
    for (; _next < entries.size() && entries[_next].frame <= frame; ++_next) Apply(entries[_next].action, input);
}

void InputScriptPlayer::Apply(InputScript::ActionEnum action, engine::ScriptedInput& input) {
    switch (action) {
        case InputScript::ActionEnum::JumpPress: input.Press(engine::KeyCode::Space); break;
        case InputScript::ActionEnum::JumpRelease: input.Release(engine::KeyCode::Space); break;
        case InputScript::ActionEnum::Switch: input.Tap(engine::KeyCode::LeftArrow); break;
        case InputScript::ActionEnum::Pause: PressPause(); break;
        case InputScript::ActionEnum::Resume: PressContinue(); break;
    }
}
