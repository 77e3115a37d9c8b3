#pragma once
// TessilColor: the colour of the character, of coloured surfaces, of checkpoints and of
// effects. Stored by number in scene data and saves, so the values never change.
#include <cstdint>

enum class TessilColor : int32_t {
    Undefined = 0,
    Red = 1,
    Blue = 2,
};
