// OnButtonDown: runs a handler set in the scene data when an abstract input action is pressed
// (a menu's back or pause key, for example).
//
// Every frame, when GeneralInput::GetButtonDown(_button) is true, `_action` runs. At creation an
// empty `_action` logs the warning "Action for OnButtonDown not set".
//
// Fields (scene data): `_action` (calls, like a button's), `_button` (a GeneralInput action:
// "Cancel", "Submit", "Jump", "Switch", "Pause" ...).
#pragma once

#include "engine/base/Component.h"
#include "engine/data/PersistentCalls.h"
#include "game/input/GeneralInput.h"

namespace engine {
template <class T> class TypeInfo;
}

class OnButtonDown : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<OnButtonDown>& t);

    void Awake() override;
    void Update() override;

    engine::PersistentCalls _action;
    GeneralInput::Action _button = GeneralInput::Action::None;
};
