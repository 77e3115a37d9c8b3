/*
 * Answers action queries by combining on-screen buttons, keys, pad buttons and the d-pad.
 * GetButtonDown and GetButton first refresh the d-pad, then pick a set of inputs for the action;
 * one bool passed down selects pressed or held for the whole set. The d-pad is an axis pair
 * without press events, so UpdateDpad derives them by comparing each reading with the held flags
 * of the previous one. These flags are static and shared by all callers.
 */
#include "game/input/GeneralInput.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "game/core/GameDataManager.h"
#include "game/core/LocalSettings.h"
#include "game/input/InputManager.h"

using engine::Input;
using engine::KeyCode;

int32_t GeneralInput::dpadFrame = -1;
bool GeneralInput::dpadRight = false;
bool GeneralInput::dpadLeft = false;
bool GeneralInput::dpadUp = false;
bool GeneralInput::dpadDown = false;
bool GeneralInput::dpadRightDown = false;
bool GeneralInput::dpadLeftDown = false;
bool GeneralInput::dpadUpDown = false;
bool GeneralInput::dpadDownDown = false;

namespace {

// These three helpers let one list of inputs serve both questions: true asks for a press in this
// frame, false for a held input.
bool Key(KeyCode key, bool pressed) { return pressed ? Input::GetKeyDown(key) : Input::GetKey(key); }
bool Pad(int button, bool pressed) { return pressed ? Input::GetJoystickButtonDown(button) : Input::GetJoystickButton(button); }
bool OnScreen(InputActionType action, bool pressed) {
    return pressed ? InputManager::GetActionDown(action) : InputManager::GetAction(action);
}

} // namespace

namespace {

// The player's setting. An input query never creates the data manager (which would load the
// save file from inside a frame); until something has, controls read unflipped.
bool PlayerFlipControls() { return GameDataManager::IsSingletonAvailable() && LocalSettings::FlipControls(); }

} // namespace

// Starts at the player's setting and SetFlipControlsSource replaces null with it, so FlipControls
// can call the pointer without a check.
bool (*GeneralInput::_flipControlsSource)() = &PlayerFlipControls;

bool GeneralInput::FlipControls() { return _flipControlsSource(); }
void GeneralInput::SetFlipControlsSource(bool (*source)()) {
    _flipControlsSource = source != nullptr ? source : &PlayerFlipControls;
}

bool GeneralInput::JumpSet(bool pressed) {
    return OnScreen(InputActionType::UpArrow, pressed) || Key(KeyCode::UpArrow, pressed) || Key(KeyCode::Space, pressed) ||
           Key(KeyCode::RightControl, pressed) || Pad(0, pressed) || Pad(1, pressed) || Pad(2, pressed) ||
           Pad(3, pressed) || Pad(4, pressed);
}

bool GeneralInput::SwitchSet(bool pressed) {
    // Reads the flags as they stand, so UpdateDpad must have run first in this frame; both callers
    // see to that. Directions count separately: pressing up while left is held is a new press.
    const bool dpad = pressed ? (dpadLeftDown || dpadRightDown || dpadUpDown || dpadDownDown)
                              : (dpadLeft || dpadRight || dpadUp || dpadDown);
    return OnScreen(InputActionType::LeftArrow, pressed) || Key(KeyCode::LeftArrow, pressed) ||
           Key(KeyCode::Return, pressed) || Key(KeyCode::LeftControl, pressed) || Pad(5, pressed) || dpad;
}

bool GeneralInput::GetButtonDown(Action action) {
    UpdateDpad();
    switch (action) {
    // Flipping swaps whole sets: with it on, Space answers Switch and Return answers Jump.
    case Action::Jump: return FlipControls() ? SwitchSet(true) : JumpSet(true);
    case Action::Switch: return FlipControls() ? JumpSet(true) : SwitchSet(true);
    case Action::Cancel:
        // One input can answer several actions: pad button 1 is in the jump set and also cancels,
        // so the caller decides which meaning applies by what it asks.
        return InputManager::GetActionUp(InputActionType::Escape) || Input::GetKeyDown(KeyCode::Escape) ||
               Input::GetKeyDown(KeyCode::B) || Input::GetJoystickButtonDown(1) || Input::GetJoystickButtonDown(7);
    case Action::Submit:
        return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::A) || Input::GetJoystickButtonDown(0);
    case Action::Y: return Input::GetKeyDown(KeyCode::Y) || Input::GetJoystickButtonDown(3);
    case Action::Reconnect: return Input::GetKeyDown(KeyCode::X) || Input::GetJoystickButtonDown(2);
    case Action::Pause:
        return InputManager::GetActionUp(InputActionType::Escape) || Input::GetKeyDown(KeyCode::Escape) ||
               Input::GetJoystickButtonDown(7);
    case Action::Up:
    case Action::Down:
    case Action::Left:
    case Action::Right:
    case Action::None: return Input::GetButtonDown(ActionToString(action));
    }
    // Reached only for a value outside the enumeration, since each named case returns.
    return false;
}

bool GeneralInput::GetButton(Action action) {
    UpdateDpad();
    switch (action) {
    case Action::Jump: return FlipControls() ? SwitchSet(false) : JumpSet(false);
    case Action::Switch: return FlipControls() ? JumpSet(false) : SwitchSet(false);
    case Action::Cancel:
    case Action::Submit:
    case Action::Y:
    case Action::Reconnect:
    case Action::Pause:
    case Action::Up:
    case Action::Down:
    case Action::Left:
    case Action::Right:
    case Action::None: return Input::GetButton(ActionToString(action));
    }
    return false;
}

const char* GeneralInput::ActionToString(Action action) {
    // Indexed by the enum's number, so the order must follow Action: Jump is 3 and kNames[3] is
    // "Jump". A new action needs its name at the same position.
    static constexpr const char* kNames[] = {"None", "Cancel", "Submit", "Jump", "Switch",    "Up",
                                             "Down", "Left",   "Right",  "Y",    "Reconnect", "Pause"};
    const int index = static_cast<int>(action);
    if (index < 0 || index >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) return "";
    return kNames[index];
}

void GeneralInput::UpdateDpad() {
    const int32_t frame = static_cast<int32_t>(engine::Time::frameCount());
    // Later queries in the frame must stop here. A second pass would clear dpadLeftDown and,
    // finding dpadLeft already true, not set it again, so the press would be lost to the remaining
    // readers.
    if (dpadFrame >= frame) return;
    dpadFrame = frame;
    dpadRightDown = false;
    dpadLeftDown = false;
    dpadUpDown = false;
    dpadDownDown = false;

    const float x = Input::GetAxisRaw("dpadX");
    if (x < -kDpadThreshold) {
        // The press flag needs the old held state, so it is set before dpadLeft changes. For x
        // values of 0, -0.7, -0.8 and 0.1 in successive frames, dpadLeftDown is true only in the
        // second and dpadLeft in the second and third. Exactly -0.6 counts as neutral.
        if (!dpadLeft) dpadLeftDown = true;
        dpadLeft = true;
    } else if (x > kDpadThreshold) {
        if (!dpadRight) dpadRightDown = true;
        dpadRight = true;
    } else {
        dpadLeft = false;
        dpadRight = false;
    }

    // Negative vertical values are up.
    const float y = Input::GetAxisRaw("dpadY");
    if (y < -kDpadThreshold) {
        if (!dpadUp) dpadUpDown = true;
        dpadUp = true;
    } else if (y > kDpadThreshold) {
        if (!dpadDown) dpadDownDown = true;
        dpadDown = true;
    } else {
        dpadUp = false;
        dpadDown = false;
    }
}

void GeneralInput::ResetDpad() {
    // Below frame 0, so the first query after a reset reads the axes.
    dpadFrame = -1;
    dpadRight = dpadLeft = dpadUp = dpadDown = false;
    dpadRightDown = dpadLeftDown = dpadUpDown = dpadDownDown = false;
}
