#pragma once
// LeaderboardColumns: what the level complete screen's leaderboard box and a level card's
// leaderboard face share: the built texts of both scopes, and showing those of the scope the
// player chose (LocalSettings::LevelSelelectionLeaderboardScope) with its button at full alpha and
// the other button dimmed (its normal, highlighted and disabled colours become its normal colour
// with alpha 0.3).
#include <string>

#include "engine/base/Object.h"
#include "engine/ui/Selectable.h"
#include "game/core/LeaderboardScope.h"
#include "game/online/LeaderboardsManager.h"

namespace engine {
class Button;
class UIText;
}

struct LeaderboardColumns {
    static constexpr float kDimmedAlpha = 0.3f;

    std::string friendsNames, friendsScores, everyoneNames, everyoneScores;

    // Builds both scopes from the record, measuring names against `namesText`.
    void Build(engine::UIText* namesText, const CombinedLeaderboard& record);
    // Shows the chosen scope's texts on the two columns and marks the buttons.
    void Show(LeaderboardScope scope, engine::UIText* namesText, engine::UIText* timesText, engine::Button* friendsButton,
              engine::Button* everyoneButton) const;
    static void SetButtonAlpha(engine::Button* button, float alpha);
};
