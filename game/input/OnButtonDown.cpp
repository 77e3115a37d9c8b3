/*
 * Connects one input action to a configurable callback: each Update asks GeneralInput about
 * _button and invokes _action on a press.
 */
#include "game/input/OnButtonDown.h"

#include "engine/base/Log.h"
#include "engine/data/Reflection.h"

// The names are the same as those ActionToString returns, so keep both lists in step when an
// action is added.
DICHROMA_ENUM(GeneralInput::Action, {"None", GeneralInput::Action::None}, {"Cancel", GeneralInput::Action::Cancel},
              {"Submit", GeneralInput::Action::Submit}, {"Jump", GeneralInput::Action::Jump},
              {"Switch", GeneralInput::Action::Switch}, {"Up", GeneralInput::Action::Up},
              {"Down", GeneralInput::Action::Down}, {"Left", GeneralInput::Action::Left},
              {"Right", GeneralInput::Action::Right}, {"Y", GeneralInput::Action::Y},
              {"Reconnect", GeneralInput::Action::Reconnect}, {"Pause", GeneralInput::Action::Pause})

void OnButtonDown::Describe(engine::TypeInfo<OnButtonDown>& t) {
    t.Field("_action", &OnButtonDown::_action).Field("_button", &OnButtonDown::_button);
}

DICHROMA_COMPONENT(OnButtonDown)

void OnButtonDown::Awake() {
    // Only warns; the component keeps polling.
    if (_action.empty()) engine::Log::Warning("Action for OnButtonDown not set");
}

void OnButtonDown::Update() {
    // A _button of Jump or Switch follows the flip-controls setting.
    if (GeneralInput::GetButtonDown(_button)) _action.Invoke();
}
