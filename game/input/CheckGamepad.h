// CheckGamepad: whether a game controller is connected, worked out at most once per frame.
//
//   CheckGamepad::IsAnyGamepad(engine::Time::frameCount())
//       true when a connected controller reports a non-empty name (a slot whose controller left
//       reports ""); a call with a frame number not above the last one answers the last result
//       without looking at the controllers again
//   CheckGamepad::IsAnyGamepad()   the same for the current frame
//   CheckGamepad::lookups()        how many times the controllers were looked at (tests)
//   CheckGamepad::Reset()          forget the last frame (fresh runtime)
#pragma once

#include <cstdint>

class CheckGamepad {
public:
    static bool IsAnyGamepad(int frame);
    static bool IsAnyGamepad();
    static void Reset();
    static int lookups() { return _lookups; }

    static inline int32_t lastframe = -1;
    static inline bool lastresult = false;

private:
    static inline int _lookups = 0;
};
