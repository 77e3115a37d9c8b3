// InputActionType: the actions of the on-screen buttons (jump, switch, back/pause).
#pragma once

#include <cstdint>

enum class InputActionType : int32_t {
    UpArrow = 0,    // jump button
    LeftArrow = 1,  // switch button
    Escape = 2,     // back and pause button
};

constexpr int kInputActionTypeCount = 3;
