#pragma once
// HintsManager: decides when one of the two one-time hint screens comes before a level. Static
// operations on the current player's progress (the flags are saved with the next save).
//
//   ShouldShowSpeedUpPickupsHint(w, l)   not shown yet, not a tutorial, at least one objective of
//                                        the level earned
//   ShouldShowLateColorSwitchHint(w, l)  not shown yet, not a tutorial, exactly three earned
//   SpeedUpPickupsHintWasShown()  LateColorSwitchHintWasShown()
// An unknown level (no static record) never shows a hint.
#include <cstdint>

class HintsManager {
public:
    enum class HintsEnum : int32_t {
        None = 0,
        SpeedUpPickups = 1,
        LateColorSwitch = 2,
    };

    static bool ShouldShowSpeedUpPickupsHint(int worldNum, int levelNum);
    static bool ShouldShowLateColorSwitchHint(int worldNum, int levelNum);
    static void SpeedUpPickupsHintWasShown();
    static void LateColorSwitchHintWasShown();
};
