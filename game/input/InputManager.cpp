/*
 * Collects on-screen button events in static arrays that readers poll by action. Until
 * UpdatesDidFinish, presses and releases go into the current arrays; after it they wait in the
 * _next arrays, which EndOfFrame moves forward. The held state has no such delay. The component
 * only supplies scene objects, while the wanted panel visibility is static and outlives it.
 */
#include "game/input/InputManager.h"

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"

bool InputManager::_actionDown[kInputActionTypeCount] = {};
bool InputManager::_actionHold[kInputActionTypeCount] = {};
bool InputManager::_actionUp[kInputActionTypeCount] = {};
bool InputManager::_nextDown[kInputActionTypeCount] = {};
bool InputManager::_nextUp[kInputActionTypeCount] = {};
bool InputManager::_updatesFinished = false;
bool InputManager::_showPanelVisible = false;

void InputManager::Describe(engine::TypeInfo<InputManager>& t) {
    t.Field("ShowPanel", &InputManager::ShowPanel)
        .Field("Pause", &InputManager::Pause)
        .Field("Esc", &InputManager::Esc);
}

DICHROMA_COMPONENT(InputManager)

InputManager* InputManager::Instance() { return _instance.Get(); }

void InputManager::Awake() {
    InputManager* live = _instance.Get();
    // A duplicate leaves before the code below, so it cannot clear flags the live instance's
    // buttons have set.
    if (live != nullptr && live != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = engine::Ref<InputManager>(this);
    engine::Object::DontDestroyOnLoad(&gameObject());
    for (int i = 0; i < kInputActionTypeCount; ++i) {
        _actionDown[i] = _actionHold[i] = _actionUp[i] = false;
        _nextDown[i] = _nextUp[i] = false;
    }
    // Applies a ShowShowPanel or HideShowPanel call made while no instance was there to carry it
    // out.
    ApplyShowPanel();
}

void InputManager::OnDestroy() {
    // A destroyed duplicate also comes through here and must not unregister the live instance.
    if (_instance.Get() == this) _instance.Reset();
}

int InputManager::Index(InputActionType action) {
    const int index = static_cast<int>(action);
    return index >= 0 && index < kInputActionTypeCount ? index : -1;
}

void InputManager::ActionPress(InputActionType action) {
    const int i = Index(action);
    if (i < 0) return;
    if (!_actionHold[i]) {
        engine::Log::Info("down true ");
        (_updatesFinished ? _nextDown : _actionDown)[i] = true;
    }
    _actionHold[i] = true;
}

void InputManager::ActionRelease(InputActionType action) {
    const int i = Index(action);
    if (i < 0) return;
    if (_actionHold[i]) {
        engine::Log::Info("down false");
        (_updatesFinished ? _nextUp : _actionUp)[i] = true;
    }
    // Changes at once, even late in the frame. If press and release both come after the updates,
    // the next frame reads down and up as true but GetAction as false.
    _actionHold[i] = false;
}

// Leaves the held flag alone, so a tap is seen by GetActionDown and GetActionUp but not by
// GetAction.
void InputManager::TriggerAction(InputActionType action) {
    const int i = Index(action);
    if (i < 0) return;
    (_updatesFinished ? _nextDown : _actionDown)[i] = true;
    (_updatesFinished ? _nextUp : _actionUp)[i] = true;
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

void InputManager::ApplyShowPanel() {
    InputManager* live = _instance.Get();
    if (live == nullptr) return;
    if (engine::GameObject* panel = live->ShowPanel.Get()) panel->SetActive(_showPanelVisible);
}

void InputManager::ShowShowPanel() {
    _showPanelVisible = true;
    ApplyShowPanel();
}

void InputManager::HideShowPanel() {
    _showPanelVisible = false;
    ApplyShowPanel();
}

bool InputManager::showPanelVisible() { return _showPanelVisible; }

void InputManager::UpdatesDidFinish() { _updatesFinished = true; }

void InputManager::EndOfFrame() {
    for (int i = 0; i < kInputActionTypeCount; ++i) {
        // A press made after the updates of frame 10 is copied here, reads as down throughout
        // frame 11, and is overwritten with false when that frame ends.
        _actionDown[i] = _nextDown[i];
        _actionUp[i] = _nextUp[i];
        _nextDown[i] = false;
        _nextUp[i] = false;
    }
    _updatesFinished = false;
}

void InputManager::ResetState() {
    for (int i = 0; i < kInputActionTypeCount; ++i) {
        _actionDown[i] = _actionHold[i] = _actionUp[i] = false;
        _nextDown[i] = _nextUp[i] = false;
    }
    _updatesFinished = false;
    _showPanelVisible = false;
    // With no instance registered, the next InputManager to awake takes the role instead of
    // destroying its object.
    _instance.Reset();
}
