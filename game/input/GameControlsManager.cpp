/*
 * Turns the input queries into what the character needs: a held jump that is polled and a switch
 * press that is sent out as an event, both silenced by DisableControls.
 */
#include "game/input/GameControlsManager.h"

#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/input/Input.h"
#include "game/input/GeneralInput.h"
#include "game/input/InputManager.h"

DICHROMA_COMPONENT(GameControlsManager)

bool GameControlsManager::JumpButtonIsActive() const {
    if (DisableControls) return false;
    // UpArrow is read directly, so it counts as jump even while flipped controls swap the sets
    // inside GetButton.
    return InputManager::GetAction(InputActionType::UpArrow) || GeneralInput::GetButton(GeneralInput::Action::Jump);
}

void GameControlsManager::Start() { engine::Input::SetMultiTouchEnabled(true); }

void GameControlsManager::OnEnable() { InputManager::ShowShowPanel(); }

void GameControlsManager::OnDisable() { InputManager::HideShowPanel(); }

void GameControlsManager::Update() {
    if (DisableControls || !GeneralInput::GetButtonDown(GeneralInput::Action::Switch)) return;
    const int frame = static_cast<int>(engine::Time::frameCount());
    if (frame == _lastSwitchEventFrame) return;
    _lastSwitchEventFrame = frame;
    SwitchButtonWasPressedEvent.Raise();
}
