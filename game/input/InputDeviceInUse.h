// InputDeviceInUse: which kind of device the player plays with, for pictures and layouts that
// show the controls (the tutorial's control pictures, the size of the on-screen buttons).
//
//   InputDeviceInUse::Current()   Gamepad while a controller is connected (CheckGamepad);
//                                 otherwise Touch once a finger has touched the screen on a device
//                                 without a mouse pointer; otherwise Keyboard
//   InputDeviceInUse::TouchScreen()  the touch part alone (sticky for the program's life, cleared
//                                 when a mouse pointer is reported or by Reset())
// Reads cost a few comparisons and allocate nothing; call them every frame if needed.
#pragma once

#include <cstdint>

class InputDeviceInUse {
public:
    enum class Device : int32_t { Keyboard = 0, Gamepad = 1, Touch = 2 };

    static Device Current();
    static bool TouchScreen();
    static void Reset() { _touchSeen = false; }

private:
    static inline bool _touchSeen = false;
};
