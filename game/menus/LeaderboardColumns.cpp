/*
 * Prepares name and score texts for both leaderboard scopes once, so that switching scope later
 * only swaps strings and button alphas. Build has to run before Show, which otherwise writes empty
 * columns.
 */
#include "game/menus/LeaderboardColumns.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

void LeaderboardColumns::Build(engine::UIText* namesText, const CombinedLeaderboard& record) {
    LeaderboardTextHelper::CreateNamesAndScores(namesText, record.FriendsLeaderboard(), friendsNames, friendsScores);
    LeaderboardTextHelper::CreateNamesAndScores(namesText, record.EveryoneLeaderboard(), everyoneNames, everyoneScores);
}

void LeaderboardColumns::SetButtonAlpha(engine::Button* button, float alpha) {
    if (!button) return;
    // Only alpha changes; the normal colour's red, green and blue are copied to the other two
    // states.
    engine::Color c = button->colors.normalColor;
    c.a = alpha;
    button->colors.normalColor = c;
    button->colors.highlightedColor = c;
    button->colors.disabledColor = c;
}

void LeaderboardColumns::Show(LeaderboardScope scope, engine::UIText* namesText, engine::UIText* timesText,
                              engine::Button* friendsButton, engine::Button* everyoneButton) const {
    const bool everyone = scope == LeaderboardScope::Everyone;
    // For Everyone, the friends button drops to 0.3 and the everyone button returns to 1.
    SetButtonAlpha(everyone ? friendsButton : everyoneButton, kDimmedAlpha);
    SetButtonAlpha(everyone ? everyoneButton : friendsButton, 1.0f);
    if (namesText) namesText->SetText(everyone ? everyoneNames : friendsNames);
    if (timesText) timesText->SetText(everyone ? everyoneScores : friendsScores);
}
