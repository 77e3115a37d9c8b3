/*
 * Caches one controller lookup per frame in static fields, so repeated callers share a single
 * answer.
 */
#include "game/input/CheckGamepad.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"

#include <array>
#include <string_view>

bool CheckGamepad::IsAnyGamepad(int frame) {
    // With lastframe at 10, calls for frames 9 and 10 get the cached result; frame 11 looks again.
    if (lastframe >= frame) return lastresult;
    lastframe = frame;
    ++_lookups;
    std::array<std::string_view, 16> names{};
    const int count = engine::Input::GetJoystickNames(names);
    lastresult = false;
    for (int i = 0; i < count; ++i)
        if (!names[static_cast<size_t>(i)].empty()) lastresult = true;
    return lastresult;
}

bool CheckGamepad::IsAnyGamepad() { return IsAnyGamepad(static_cast<int>(engine::Time::frameCount())); }

void CheckGamepad::Reset() {
    lastframe = -1;
    lastresult = false;
}
