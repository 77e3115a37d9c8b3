#pragma once
// PauseManager: freezes a level run, shows the pause menu and brings the run back after the
// resume countdown. Reached through CoreManagers (its `_pauseManager`); the level run is the
// only caller of PauseGame and ResumeGame.
//
//   Paused()        true from the end of PauseGame until the end of the resume countdown
//   PauseGame()     ignored while Paused(); else: the coin and crystal counts (0 of 0 for a kind
//                   the level lacks) and the world and level from MainGameSetup; the menu is made
//                   from `_pauseMenuTemplate` on the first pause (under this object, local
//                   placement) and reused after; ShowMenu; TimeManager pause; HUD HideAll; camera
//                   rig tween to (0, 0, 2); Paused() = true
//   ResumeGame()    ignored unless Paused(); else (re)starts the resume countdown: the menu
//                   hides, the rig tween goes back to (0, 0, 0), and for kResumeDuration (1.2 s)
//                   of real time the HUD's countdown is drawn at elapsed / duration once per frame
//                   (the last call passes 1 or more, which hides it); then HUD HideAll = false,
//                   TimeManager pause off, Paused() = false, DidFinishResumingEvent. A second
//                   ResumeGame during the countdown starts it again from zero.
//   PauseMenu()     the menu made on the first pause (null before)
// Events: ContinueButtonPressedEvent, HomeButtonPressedEvent, RestartButtonPressedEvent
// (forwarded from the menu's buttons), DidFinishResumingEvent (once per countdown).
//
// Fields (scene data): `_pauseMenuTemplate` (a prefab holding a PauseMenuManager on its root or
// below). The camera tween comes from MainGameParts, the HUD from CoreManagers, both at start.
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "game/gameplay/LevelRunPauseScreen.h"
#include "game/hud/PauseMenuManager.h"

namespace engine {
template <class T> class TypeInfo;
class GameObject;
}
class HUDManager;
class LevelRunCameraTween;
class MainGameSetup;
class TimeManager;

class PauseManager : public LevelRunPauseScreen {
public:
    static constexpr float kResumeDuration = 1.2f;

    static void Describe(engine::TypeInfo<PauseManager>& t);

    bool Paused() const { return _paused; }
    void PauseGame() override;
    void ResumeGame() override;
    PauseMenuManager* PauseMenu() const { return _pauseMenuManager.Get(); }

    void Start() override;
    void OnDestroy() override;

    engine::Ref<engine::GameObject> _pauseMenuTemplate;

private:
    void FetchSceneParts();
    bool MakePauseMenu();
    engine::Sequence ResumeSequence();
    void OnMenuContinue() { ContinueButtonPressedEvent.Raise(); }
    void OnMenuHome() { HomeButtonPressedEvent.Raise(); }
    void OnMenuRestart() { RestartButtonPressedEvent.Raise(); }

    bool _paused = false;
    bool _fetched = false;
    engine::Ref<LevelRunCameraTween> _gameCameraTweenPosition;
    engine::Ref<TimeManager> _timeManager;
    engine::Ref<HUDManager> _HUDManager;
    engine::Ref<PauseMenuManager> _pauseMenuManager;
    engine::Ref<MainGameSetup> _mainGameSetup;
};
