/*
 * Each frame picks one of three device pictures, gamepad first, then touch, then keyboard, and
 * shows only that one.
 */
#include "game/gameplay/TutorialSwitch.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "game/input/CheckGamepad.h"
#include "game/input/InputDeviceInUse.h"

void TutorialSwitch::Describe(engine::TypeInfo<TutorialSwitch>& t) {
    t.Field("gamepad", &TutorialSwitch::gamepad).Field("keyboard", &TutorialSwitch::keyboard).Field("touch", &TutorialSwitch::touch);
}

DICHROMA_COMPONENT(TutorialSwitch)

namespace {
// Comparing with activeSelf first limits SetActive to real changes, although this runs every
// frame.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}
} // namespace

void TutorialSwitch::Update() {
    const bool pad = CheckGamepad::IsAnyGamepad();
    // Testing `touch` here leaves the keyboard picture up on a touch screen when that field is
    // empty.
    const bool finger = !pad && touch && InputDeviceInUse::TouchScreen();
    SetShown(gamepad.Get(), pad);
    SetShown(keyboard.Get(), !pad && !finger);
    SetShown(touch.Get(), finger);
}
