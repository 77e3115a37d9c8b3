// ButtonHelperBarManager: the controller button bar. It follows the shared ButtonHelperBarManagerState
// and, above all in this edition, decides which on-screen pause and back buttons (InputManager's
// `Pause` and `Esc`) are visible in the active scene.
//
// Refresh step (at start and on every UpdateStateHandler of the state asset):
//   1. BackButtonPlaceholder shown = the Back flag.
//   2-3. The active scene's name: a level scene ("Level-" or "LevelT" in any letter case, not
//        "LevelCompleteNarrow") shows Pause and hides Esc; "MainMenu" and "LevelCompleteNarrow"
//        hide both; any other scene hides Pause and shows Esc exactly when Back is set.
//   4. The other placeholders follow Pause, LeaderboardShowFriends, LeaderboardShowAll,
//      LoadLeaderboard and Select; Background shows unless HideBG is set.
//   5. Content's layout is rebuilt at once.
//   6. The bar's own object is hidden (the hint bar itself is never shown in this edition).
// Scope step (LocalSettings' leaderboard scope changed): while either leaderboard button is
// offered, the bar offers the one for the other scope (ShowAll while Friends, ShowFriends while
// Everyone).
//
// Fields (scene data, in order): `BackButtonPlaceholder`, `PauseButtonPlaceholder`,
// `ShowFriendsButtonPlaceholder`, `ShowAllButtonPlaceholder`, `LoadLeaderboardButtonPlaceholder`,
// `SelectButtonPlaceholder`, `Background`, `Content` (a RectTransform). `ButtonHelperBarManagerState`
// is the program's shared state (set in code; tests may hand another).
#pragma once

#include <string_view>

#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/SceneManager.h"
#include "game/core/LeaderboardScope.h"
#include "game/input/ButtonHelperBarManagerState.h"

namespace engine {
template <class T> class TypeInfo;
class GameObject;
class RectTransform;
}

class ButtonHelperBarManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ButtonHelperBarManager>& t);
    bool ReceivesFrameCalls() const override { return false; }

    // What a scene name means to the bar.
    static bool IsLevelSceneName(std::string_view name);
    static bool IsMenuWithoutButtonsSceneName(std::string_view name);

    void Start() override;
    void OnDestroy() override;

    void Refresh();
    void ScopeDidChange(LeaderboardScope scope);
    // A bar that lives across scenes (the on-screen controls') refreshes when a scene loads.
    void SceneDidLoad(engine::Scene* scene, engine::LoadSceneMode mode);

    engine::Ref<engine::GameObject> BackButtonPlaceholder;
    engine::Ref<engine::GameObject> PauseButtonPlaceholder;
    engine::Ref<engine::GameObject> ShowFriendsButtonPlaceholder;
    engine::Ref<engine::GameObject> ShowAllButtonPlaceholder;
    engine::Ref<engine::GameObject> LoadLeaderboardButtonPlaceholder;
    engine::Ref<engine::GameObject> SelectButtonPlaceholder;
    engine::Ref<engine::GameObject> Background;
    engine::Ref<engine::RectTransform> Content;
    ::ButtonHelperBarManagerState* ButtonHelperBarManagerState = nullptr;

private:
    ::ButtonHelperBarManagerState* State();
    bool _subscribed = false;
    ::ButtonHelperBarManagerState* _subscribedState = nullptr;
};
