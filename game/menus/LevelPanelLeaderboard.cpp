/*
 * Fills one card's leaderboard face from asynchronous answers and redraws it when the shared scope
 * setting changes. LoadLeaderboardData sends the request, and its callback builds the texts into
 * _columns and then calls ShowChosenScope, which draws the scope in force. The two scope buttons
 * only write the setting; the redraw comes back through the event that Start subscribes to and
 * OnDestroy leaves. The animator runs from a load until ShowAnimationDidFinish switches it off.
 */
#include "game/menus/LevelPanelLeaderboard.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "game/core/LocalSettings.h"
#include "game/online/LeaderboardsManager.h"

void LevelPanelLeaderboard::Describe(engine::TypeInfo<LevelPanelLeaderboard>& t) {
    t.Field("_canvasGroup", &LevelPanelLeaderboard::_canvasGroup)
        .Field("_leaderboardNamesText", &LevelPanelLeaderboard::_leaderboardNamesText)
        .Field("_leaderboardTimesText", &LevelPanelLeaderboard::_leaderboardTimesText)
        .Field("_friendsButton", &LevelPanelLeaderboard::_friendsButton)
        .Field("_everyoneButton", &LevelPanelLeaderboard::_everyoneButton)
        .Field("_animator", &LevelPanelLeaderboard::_animator)
        .Method("FriendsButtonPressed", &LevelPanelLeaderboard::FriendsButtonPressed)
        .Method("EveryoneButtonPressed", &LevelPanelLeaderboard::EveryoneButtonPressed)
        .Method("LeaderboardButtonPressed", &LevelPanelLeaderboard::LeaderboardButtonPressed)
        .Method("ShowAnimationDidFinish", &LevelPanelLeaderboard::ShowAnimationDidFinish);
}

DICHROMA_COMPONENT(LevelPanelLeaderboard)

void LevelPanelLeaderboard::Start() {
    if (engine::UIText* t = _leaderboardNamesText.Get()) t->SetText("");
    if (engine::UIText* t = _leaderboardTimesText.Get()) t->SetText("");
    // Drawn once by hand because the event reports only later changes; without this the face would
    // not reflect the setting until the first switch or answer.
    ShowChosenScope();
    LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent.Add(this, &LevelPanelLeaderboard::ScopeDidChange);
}

void LevelPanelLeaderboard::OnDestroy() {
    LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent.Remove(this, &LevelPanelLeaderboard::ScopeDidChange);
}

void LevelPanelLeaderboard::ScopeDidChange(LeaderboardScope /*scope*/) { ShowChosenScope(); }

void LevelPanelLeaderboard::ShowChosenScope() {
    _columns.Show(LocalSettings::LevelSelelectionLeaderboardScope(), _leaderboardNamesText.Get(),
                  _leaderboardTimesText.Get(), _friendsButton.Get(), _everyoneButton.Get());
}

void LevelPanelLeaderboard::LoadLeaderboardData(const std::string& leaderboardID, float levelTime, bool onlyFromCache,
                                                Completion completion) {
    engine::Animator* animator = _animator.Get();
    // ShowAnimationDidFinish may have disabled the animator after an earlier load, so it is
    // enabled before any bool is set on it.
    if (animator) animator->SetEnabled(true);
    if (!onlyFromCache && animator) animator->SetBool("LeaderboardLoading", true);
    // Recorded ahead of the drop check, so LeaderdoardID reports the latest id asked for even when
    // the request itself is dropped.
    _leaderboardID = leaderboardID;
    if (!onlyFromCache) {
        if (loading) return;  // dropped: the outstanding request answers for the face
        loading = true;
    }
    LeaderboardsManager* manager = LeaderboardsManager::Instance();
    if (!manager) return;
    engine::Ref<LevelPanelLeaderboard> self(this);
    manager->Load3ScoresAroundCurrentPlayerInLeaderboard(
        leaderboardID, levelTime, onlyFromCache,
        [self, leaderboardID, onlyFromCache, completion = std::move(completion)](
            bool error, const std::string& loadedID, const CombinedLeaderboard::Ptr& record) {
            // The callback holds a Ref because the card can be destroyed while the request is out.
            // An answer arriving after that is ignored and the completion is not called.
            LevelPanelLeaderboard* face = self.Get();
            if (!face) return;
            if (loadedID == leaderboardID) {
                engine::Animator* animator = face->_animator.Get();
                if (!onlyFromCache && animator) {
                    animator->SetBool("LeaderboardLoading", false);
                    // Steps the animator with the waiting look cleared and before ShowLeaderboard
                    // is set below, so the two changes are evaluated one after the other.
                    animator->Update(0.01f);
                }
                if (!error && record) {
                    {
                        // One hold of the lock covers both building and showing. The mutex is not
                        // recursive, so nothing called inside, ShowChosenScope included, may take
                        // it again.
                        std::lock_guard<std::mutex> guard(face->_textsLock.mutex);
                        face->_columns.Build(face->_leaderboardNamesText.Get(), *record);
                        face->ShowChosenScope();
                    }
                    if (animator) animator->SetBool("ShowLeaderboard", true);
                    // Stays true after a later failed load, since the texts built earlier are
                    // still on the face.
                    face->_leaderboardWasShown = true;
                }
            }
            if (completion) completion(!error);
            face->loading = false;
        });
}

void LevelPanelLeaderboard::FriendsButtonPressed() {
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Friends);
}
void LevelPanelLeaderboard::EveryoneButtonPressed() {
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Everyone);
}
void LevelPanelLeaderboard::LeaderboardButtonPressed() { LeaderboardButtonPressedEvent.Raise(); }
void LevelPanelLeaderboard::ShowAnimationDidFinish() {
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}
void LevelPanelLeaderboard::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = alpha;
}
