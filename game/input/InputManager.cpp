#include "game/input/InputManager.h"

#include "engine/base/Log.h"

bool InputManager::_actionDown[kInputActionTypeCount] = {};
bool InputManager::_actionHold[kInputActionTypeCount] = {};
bool InputManager::_actionUp[kInputActionTypeCount] = {};
bool InputManager::_showPanelVisible = false;

int InputManager::Index(InputActionType action) {
    const int index = static_cast<int>(action);
    return index >= 0 && index < kInputActionTypeCount ? index : -1;
}

void InputManager::ActionPress(InputActionType action) {
    const int i = Index(action);
    if (i < 0) return;
    if (!_actionHold[i]) {
        engine::Log::Info("down true ");
        _actionDown[i] = true;
    }
    _actionHold[i] = true;
}

void InputManager::ActionRelease(InputActionType action) {
    const int i = Index(action);
    if (i < 0) return;
    if (_actionHold[i]) {
        engine::Log::Info("down false");
        _actionUp[i] = true;
    }
    _actionHold[i] = false;
}

void InputManager::TriggerAction(InputActionType action) {
    const int i = Index(action);
    if (i < 0) return;
    _actionDown[i] = true;
    _actionUp[i] = true;
}

bool InputManager::GetActionDown(InputActionType action) {
    const int i = Index(action);
    return i >= 0 && _actionDown[i];
}

bool InputManager::GetAction(InputActionType action) {
    const int i = Index(action);
    return i >= 0 && _actionHold[i];
}

bool InputManager::GetActionUp(InputActionType action) {
    const int i = Index(action);
    return i >= 0 && _actionUp[i];
}

void InputManager::ShowShowPanel() { _showPanelVisible = true; }
void InputManager::HideShowPanel() { _showPanelVisible = false; }
bool InputManager::showPanelVisible() { return _showPanelVisible; }

void InputManager::EndOfFrame() {
    for (int i = 0; i < kInputActionTypeCount; ++i) {
        _actionDown[i] = false;
        _actionUp[i] = false;
    }
}

void InputManager::ResetState() {
    EndOfFrame();
    for (bool& held : _actionHold) held = false;
    _showPanelVisible = false;
}
