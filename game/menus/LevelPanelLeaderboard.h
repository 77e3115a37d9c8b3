#pragma once
// LevelPanelLeaderboard: the small leaderboard face a finished, non-tutorial level card carries:
// names and times of the three scores around the player's own, friends and everyone buttons and
// a button for the platform's full leaderboard view (not shown in this edition: its operation and
// event remain). The card makes the face the first time it asks for a leaderboard; the face asks
// the leaderboards manager, builds both scopes' texts under a lock on itself and shows the chosen
// scope's, following the shared scope setting (switching it on one card switches every face).
//
// Animator bools: "LeaderboardLoading" (the waiting look) and "ShowLeaderboard" (a loaded
// leaderboard is shown). No score comes back in this edition, so a face asked for data stays in
// its waiting look, which the scene data draws as a calm "offline" line rather than a spinner.
//
//   LoadLeaderboardData(id, levelTime, onlyFromCache, completion(success))
//       not cache-only: shows the waiting look, and is dropped (no completion ever) while another
//       such request is outstanding; cache-only: never shows or clears the waiting look, never
//       dropped. The completion is called with every answer (also one for another id).
//   FriendsButtonPressed() EveryoneButtonPressed() LeaderboardButtonPressed() ShowAnimationDidFinish()
//   SetAlpha(a)  LeaderboardWasShown()  LeaderdoardID()  IsLoading()
#include <functional>
#include <mutex>
#include <string>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "game/core/LeaderboardScope.h"
#include "game/menus/LeaderboardColumns.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class UIText;
template <class T> class TypeInfo;
}

class LevelPanelLeaderboard : public engine::Behaviour {
public:
    using Completion = std::function<void(bool)>;
    static void Describe(engine::TypeInfo<LevelPanelLeaderboard>& t);

    engine::Event<void()> LeaderboardButtonPressedEvent;

    void Start() override;
    void OnDestroy() override;

    void LoadLeaderboardData(const std::string& leaderboardID, float levelTime, bool onlyFromCache, Completion completion);
    void FriendsButtonPressed();
    void EveryoneButtonPressed();
    void LeaderboardButtonPressed();
    void ShowAnimationDidFinish();

    void SetAlpha(float alpha);
    bool LeaderboardWasShown() const { return _leaderboardWasShown; }
    const std::string& LeaderdoardID() const { return _leaderboardID; }
    bool IsLoading() const { return loading; }
    const LeaderboardColumns& Columns() const { return _columns; }

private:
    void ShowChosenScope();
    void ScopeDidChange(LeaderboardScope scope);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::UIText> _leaderboardNamesText;
    engine::Ref<engine::UIText> _leaderboardTimesText;
    engine::Ref<engine::Button> _friendsButton;
    engine::Ref<engine::Button> _everyoneButton;
    engine::Ref<engine::Animator> _animator;
    bool _leaderboardWasShown = false;
    std::string _leaderboardID;
    LeaderboardColumns _columns;
    bool loading = false;
    // Held while an answer's texts are built. A copy of the face (a card made from its template)
    // gets a lock of its own.
    struct TextsLock {
        std::mutex mutex;
        TextsLock() = default;
        TextsLock(const TextsLock&) {}
        TextsLock& operator=(const TextsLock&) { return *this; }
    } _textsLock;
};
