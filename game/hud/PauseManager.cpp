/*
 * Runs the pause and resume cycle of a level by driving the menu, the clock, the HUD, the camera
 * tween and the tutorial display. PauseGame switches them in one call, while ResumeGame starts a
 * sequence that spreads the way back over several frames. Both are gated by _paused, which stays
 * true through the countdown, so a pause asked for during it is ignored. The menu's button events
 * are only passed on here; resuming still needs a call to ResumeGame.
 */
#include "game/hud/PauseManager.h"

#include "game/gameplay/TutorialHUDManager.h"

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/LevelRunCameraTween.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/TimeManager.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PauseMenuManager.h"

namespace {
// ResumeGame stops and starts the countdown under this one name; with two different names a second
// call would leave two countdowns running.
constexpr const char* kResumeSequenceName = "ResumeSequence";
const engine::Vector3 kPausedCameraOffset{0.0f, 0.0f, 2.0f};
const engine::Vector3 kPlayingCameraOffset{0.0f, 0.0f, 0.0f};
}  // namespace

void PauseManager::Describe(engine::TypeInfo<PauseManager>& t) {
    t.Field("_pauseMenuTemplate", &PauseManager::_pauseMenuTemplate)
        .Method("PauseGame", &PauseManager::PauseGame)
        .Method("ResumeGame", &PauseManager::ResumeGame);
}

DICHROMA_COMPONENT(PauseManager)

void PauseManager::Start() { FetchSceneParts(); }

// Done at start, and at the first pause when that comes first (a pause in the scene's first
// frame, before this component's Start).
void PauseManager::FetchSceneParts() {
    if (_fetched) return;
    // Set before the lookups, so they run once. A part that is absent stays null, and its step is
    // skipped in PauseGame and ResumeSequence.
    _fetched = true;
    _mainGameSetup = MainGameSetup::Instance();
    if (MainGameParts* parts = MainGameParts::Instance()) _gameCameraTweenPosition = parts->GameCameraTweenPosition();
    _timeManager = TimeManager::Instance();
    if (CoreManagers* core = CoreManagers::Instance()) _HUDManager = dynamic_cast<HUDManager*>(core->HUDManager());
}

void PauseManager::OnDestroy() {
    // The menu's events hold this object as their target, so the handlers added in MakePauseMenu
    // are removed before it goes away. There is nothing to remove if no menu was made.
    if (PauseMenuManager* menu = _pauseMenuManager.Get()) {
        menu->ContinueButtonPressedEvent.Remove(this, &PauseManager::OnMenuContinue);
        menu->HomeButtonPressedEvent.Remove(this, &PauseManager::OnMenuHome);
        menu->RestartButtonPressedEvent.Remove(this, &PauseManager::OnMenuRestart);
    }
}

bool PauseManager::MakePauseMenu() {
    if (_pauseMenuManager) return true;
    const engine::GameObject* templ = _pauseMenuTemplate.Get();
    if (!templ) {
        engine::Log::Error("object '" + gameObject().name + "': PauseManager has no pause menu template");
        return false;
    }
    engine::GameObject* menu = engine::Object::Instantiate(*templ, &transform());
    PauseMenuManager* manager = menu->GetComponentInChildren<PauseMenuManager>(true);
    if (!manager) {
        engine::Log::Error("object '" + gameObject().name + "': the pause menu template '" + templ->name +
                           "' has no PauseMenuManager");
        // The copy is destroyed and _pauseMenuManager stays null, so a failed attempt leaves no
        // stray object and the next pause tries again.
        engine::Object::Destroy(menu);
        return false;
    }
    _pauseMenuManager = manager;
    manager->ContinueButtonPressedEvent.Add(this, &PauseManager::OnMenuContinue);
    manager->HomeButtonPressedEvent.Add(this, &PauseManager::OnMenuHome);
    manager->RestartButtonPressedEvent.Add(this, &PauseManager::OnMenuRestart);
    return true;
}

void PauseManager::PauseGame() {
    if (_paused) return;
    FetchSceneParts();
    int pickedCoins = 0, totalCoins = 0, pickedCrystals = 0, totalCrystals = 0;
    if (CoinManager* coins = CoinManager::Instance()) {
        pickedCoins = coins->NumberOfPickedCoins();
        totalCoins = coins->NumberOfCoins();
    }
    if (CrystalManager* crystals = CrystalManager::Instance()) {
        pickedCrystals = crystals->NumberOfPickedCrystals();
        totalCrystals = crystals->NumberOfCrystals();
    }
    const int worldNum = MainGameSetup::WorldNum();
    const int levelNum = MainGameSetup::LevelNum();

    // Without a menu the game still pauses; the run's own states stay consistent.
    if (MakePauseMenu())
        _pauseMenuManager->ShowMenu(worldNum, levelNum, pickedCoins, totalCoins, pickedCrystals, totalCrystals);
    if (TimeManager* time = _timeManager.Get()) time->SetPause(true);
    if (HUDManager* hud = _HUDManager.Get()) hud->SetHideAll(true);
    if (LevelRunCameraTween* tween = _gameCameraTweenPosition.Get()) tween->SetTweenTarget(kPausedCameraOffset);
    if (TutorialHUDManager* tutorial = TutorialHUDManager::Instance()) tutorial->Hide();
    // From here PauseGame returns at once and ResumeGame takes effect.
    _paused = true;
}

void PauseManager::ResumeGame() {
    if (!_paused) return;
    // Drops a countdown already under way. Its elapsed time is local to the sequence, so the new
    // one begins at zero.
    StopSequence(kResumeSequenceName);
    StartSequence(ResumeSequence(), kResumeSequenceName);
}

engine::Sequence PauseManager::ResumeSequence() {
    if (PauseMenuManager* menu = _pauseMenuManager.Get()) menu->HideMenu();
    if (LevelRunCameraTween* tween = _gameCameraTweenPosition.Get()) tween->SetTweenTarget(kPlayingCameraOffset);
    float elapsed = 0.0f;
    const float duration = kResumeDuration;
    while (elapsed < duration) {
        // Unscaled time is needed because TimeManager stays paused until the loop ends. Time is
        // added before drawing, so the last call passes at least 1: with frames of 0.25 s the
        // fifth pass has elapsed 1.25 and progress about 1.04.
        elapsed += engine::Time::unscaledDeltaTime();
        if (HUDManager* hud = _HUDManager.Get()) hud->SetPauseResumeInfo(elapsed / duration);
        co_await engine::EndOfFrame{};
    }
    if (HUDManager* hud = _HUDManager.Get()) hud->SetHideAll(false);
    if (TutorialHUDManager* tutorial = TutorialHUDManager::Instance()) tutorial->Show();
    if (TimeManager* time = _timeManager.Get()) time->SetPause(false);
    _paused = false;
    // Raised after _paused is cleared, so a listener that calls PauseGame gets a real pause
    // instead of the early return.
    DidFinishResumingEvent.Raise();
}
