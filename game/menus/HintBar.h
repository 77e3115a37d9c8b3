#pragma once
// HintBar: which controller hint buttons a menu screen shows at the bottom of the screen (back,
// pause, the two leaderboard scopes, load leaderboard, select, and whether the bar's background is
// hidden). Screens write here; the controller hint bar reads it every frame it is shown and draws
// the hints that are on. Plain process-wide values: a screen declares its set when it opens
// (HelpButtonState) and changes single hints as its state changes (the level selection's
// leaderboard hints).
struct HintBar {
    enum class ButtonEnum : int { Back = 0, Pause, LeaderboardShowAll, LeaderboardShowFriends, LoadLeaderboard, Select, HideBG, Count };

    static void Set(ButtonEnum button, bool active) { _active[static_cast<int>(button)] = active; }
    static bool IsActive(ButtonEnum button) { return _active[static_cast<int>(button)]; }

private:
    static inline bool _active[static_cast<int>(ButtonEnum::Count)] = {};
};
