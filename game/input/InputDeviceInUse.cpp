/*
 * Picks the device by priority, controller first, then touch, then keyboard, and remembers an
 * earlier touch so the answer holds after the finger lifts.
 */
#include "game/input/InputDeviceInUse.h"

#include "engine/input/Input.h"
#include "game/input/CheckGamepad.h"

bool InputDeviceInUse::TouchScreen() {
    if (engine::Input::mousePresent()) {
        _touchSeen = false;
        return false;
    }
    if (engine::Input::touchCount() > 0) _touchSeen = true;
    return _touchSeen;
}

InputDeviceInUse::Device InputDeviceInUse::Current() {
    if (CheckGamepad::IsAnyGamepad()) return Device::Gamepad;
    return TouchScreen() ? Device::Touch : Device::Keyboard;
}
