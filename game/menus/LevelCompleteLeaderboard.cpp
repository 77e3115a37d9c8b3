/*
 * Fills the leaderboard box from one request and switches between its two views without asking
 * again. LoadLeaderboardData sends the request; its callback builds _columns from the record and
 * then calls ShowChosenScope, which puts the chosen scope into the texts and buttons. The buttons
 * just write the shared setting in LocalSettings, and the redraw comes back through that setting's
 * change event, so a change made elsewhere redraws this box too.
 */
#include "game/menus/LevelCompleteLeaderboard.h"

#include <utility>

#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "game/core/LocalSettings.h"
#include "game/online/LeaderboardsManager.h"

void LevelCompleteLeaderboard::Describe(engine::TypeInfo<LevelCompleteLeaderboard>& t) {
    t.Field("_leaderboardNamesText", &LevelCompleteLeaderboard::_leaderboardNamesText)
        .Field("_leaderboardTimesText", &LevelCompleteLeaderboard::_leaderboardTimesText)
        .Field("_friendsButton", &LevelCompleteLeaderboard::_friendsButton)
        .Field("_everyoneButton", &LevelCompleteLeaderboard::_everyoneButton)
        .Method("FriendsButtonPressed", &LevelCompleteLeaderboard::FriendsButtonPressed)
        .Method("EveryoneButtonPressed", &LevelCompleteLeaderboard::EveryoneButtonPressed);
}

DICHROMA_COMPONENT(LevelCompleteLeaderboard)

void LevelCompleteLeaderboard::Awake() { ShowChosenScope(); }

void LevelCompleteLeaderboard::Start() {
    if (engine::UIText* t = _leaderboardNamesText.Get()) t->SetText("");
    if (engine::UIText* t = _leaderboardTimesText.Get()) t->SetText("");
    // The handler is registered with this object as its owner, so OnDestroy has to remove the same
    // pair, or the event would go on calling a destroyed box.
    LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent.Add(this, &LevelCompleteLeaderboard::ScopeDidChange);
}

void LevelCompleteLeaderboard::OnDestroy() {
    LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent.Remove(this, &LevelCompleteLeaderboard::ScopeDidChange);
}

void LevelCompleteLeaderboard::ScopeDidChange(LeaderboardScope /*scope*/) { ShowChosenScope(); }

void LevelCompleteLeaderboard::ShowChosenScope() {
    _columns.Show(LocalSettings::LevelSelelectionLeaderboardScope(), _leaderboardNamesText.Get(),
                  _leaderboardTimesText.Get(), _friendsButton.Get(), _everyoneButton.Get());
}

void LevelCompleteLeaderboard::LoadLeaderboardData(const std::string& leaderboardID, float levelTime, bool onlyFromCache,
                                                   Completion completion) {
    LeaderboardsManager* manager = LeaderboardsManager::Instance();
    // With no manager the request is dropped and completion is not run, so a caller can't count on
    // hearing back.
    if (!manager) return;
    // The answer may arrive after the box is destroyed, so the callback holds a Ref and looks the
    // box up again instead of capturing this.
    engine::Ref<LevelCompleteLeaderboard> self(this);
    manager->Load3ScoresAroundCurrentPlayerInLeaderboard(
        leaderboardID, levelTime, onlyFromCache,
        [self, leaderboardID, completion = std::move(completion)](bool error, const std::string& loadedID,
                                                                 const CombinedLeaderboard::Ptr& record) {
            LevelCompleteLeaderboard* box = self.Get();
            if (!box || loadedID != leaderboardID) return;
            if (!error && record) {
                box->_columns.Build(box->_leaderboardNamesText.Get(), *record);
                // Build comes first so that the refresh shows the new record and not the previous
                // one.
                box->ShowChosenScope();
            }
            if (completion) completion(!error);
        });
}

void LevelCompleteLeaderboard::FriendsButtonPressed() {
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Friends);
}

void LevelCompleteLeaderboard::EveryoneButtonPressed() {
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Everyone);
}
