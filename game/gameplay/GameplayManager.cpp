/*
 * Drives a level run as a state machine. Player, finish, HUD and pause screen events arrive at the
 * On handlers, which call SetGameState; that runs the entry actions, then stores and announces the
 * new state. Death, finish, Home and Restart start an effect whose callback, or a real-time wait
 * in its place, ends in RunAfterEffect, which loads the next scene. Start relies on the references
 * and level numbers gathered in Awake. Results are saved by building a record of this run and
 * merging it with the stored one.
 */
#include "game/gameplay/GameplayManager.h"

#include "engine/data/Reflection.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/RunEvents.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelStaticData.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/input/ButtonHelperBarManagerState.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/ExtraStarManager.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/LevelRunCameraTween.h"
#include "game/gameplay/LevelRunDeathEffect.h"
#include "game/gameplay/LevelRunFinishEffect.h"
#include "game/gameplay/LevelRunHud.h"
#include "game/gameplay/LevelRunPauseScreen.h"
#include "game/gameplay/LevelRunScoreReporter.h"
#include "game/gameplay/LevelRunSetPieces.h"
#include "game/gameplay/LevelRunStartEffect.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/gameplay/TimeManager.h"
#include "game/input/GameControlsManager.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/LevelCompleteSetup.h"
#include "game/menus/LevelSelectionSetup.h"

namespace {

// What happens once a run-ending effect is over.
enum AfterEffect : int {
    // These values travel as plain int, because the declarations in the header cannot name an enum
    // local to this file.
    kReloadLevel = 0,
    kOpenLevelComplete = 1,
    kOpenLevelSelection = 2,
};

constexpr const char* kAfterEffectSequenceName = "WaitThenRunAfterEffect";

// Passing null through lets callers make one check for both a missing CoreManagers and a missing
// HUD.
LevelRunHud* Hud(CoreManagers* core) { return core ? core->HUDManager() : nullptr; }
LevelRunPauseScreen* PauseScreen(CoreManagers* core) { return core ? core->PauseManager() : nullptr; }

}  // namespace

void GameplayManager::Awake() {
    _mainGameSetup = MainGameSetup::Instance();
    _gamePartsManager = MainGameParts::Instance();
    _timeManager = TimeManager::Instance();
    _gameControlsManager = GameControlsManager::Instance();
    _coreManagers = CoreManagers::Instance();

    // Copied so that saving and scene changes keep using this run's level, even if the setup is
    // changed meanwhile.
    _worldNum = MainGameSetup::WorldNum();
    _levelNum = MainGameSetup::LevelNum();

    // The player is reached through the parts object, so without MainGameParts there is no player,
    // and the later steps that need one are skipped.
    if (MainGameParts* parts = _gamePartsManager.Get()) _playerController = parts->PlayerController();
    // Subscriptions made here are undone in OnDestroy with the same object and method; a new one
    // needs its Remove there, or the sender would keep a handler to a destroyed manager.
    if (PlayerController* player = _playerController.Get())
        player->PlayerDidHitDeadlyElementEvent.Add(this, &GameplayManager::OnPlayerDidHitDeadlyElement);
    if (LevelRunHud* hud = Hud(_coreManagers.Get()))
        hud->PauseButtonWasPressedEvent.Add(this, &GameplayManager::OnPauseButtonWasPressed);
    if (LevelRunPauseScreen* pause = PauseScreen(_coreManagers.Get())) {
        pause->ContinueButtonPressedEvent.Add(this, &GameplayManager::OnContinueButtonPressed);
        pause->DidFinishResumingEvent.Add(this, &GameplayManager::OnDidFinishResuming);
        pause->HomeButtonPressedEvent.Add(this, &GameplayManager::OnHomeButtonPressed);
        pause->RestartButtonPressedEvent.Add(this, &GameplayManager::OnRestartButtonPressed);
    }
}

void GameplayManager::OnDestroy() {
    if (PlayerController* player = _playerController.Get())
        player->PlayerDidHitDeadlyElementEvent.Remove(this, &GameplayManager::OnPlayerDidHitDeadlyElement);
    if (LevelRunHud* hud = Hud(_coreManagers.Get()))
        hud->PauseButtonWasPressedEvent.Remove(this, &GameplayManager::OnPauseButtonWasPressed);
    if (LevelRunPauseScreen* pause = PauseScreen(_coreManagers.Get())) {
        pause->ContinueButtonPressedEvent.Remove(this, &GameplayManager::OnContinueButtonPressed);
        pause->DidFinishResumingEvent.Remove(this, &GameplayManager::OnDidFinishResuming);
        pause->HomeButtonPressedEvent.Remove(this, &GameplayManager::OnHomeButtonPressed);
        pause->RestartButtonPressedEvent.Remove(this, &GameplayManager::OnRestartButtonPressed);
    }
    // The finish area is subscribed in Start, not in Awake, but is released here with the others.
    // The environment is looked up again and may already be gone during scene teardown.
    EnvironmentManager* environment = EnvironmentManager::Instance();
    if (environment != nullptr && environment->LevelFinish() != nullptr)
        environment->LevelFinish()->PlayerDidEnterFinishEvent.Remove(this, &GameplayManager::OnPlayerDidEnterFinish);
}

void GameplayManager::Start() {
    if (TimeManager* time = _timeManager.Get()) time->MarkLevelStartTime();

    GameDataManager* data = GameDataManager::Instance();
    LevelDynamicData::Ptr record = data ? data->LevelDynamicDataForCurrentPlayer(_worldNum, _levelNum) : nullptr;
    // A level without a record gets a default one, so the setup below can read the record without
    // null checks.
    if (!record) record = std::make_shared<const LevelDynamicData>();
    if (data) data->SetLastPlayedLevelForCurrentPlayer(_worldNum, _levelNum);

    EnvironmentManager* environment = EnvironmentManager::Instance();
    // A missing environment is logged but does not stop the run: the player becomes blue and is
    // not moved, and the level's switches count as off.
    if (environment == nullptr)
        engine::Log::Error("Level (" + std::to_string(_worldNum) + ", " + std::to_string(_levelNum) +
                           ") has no EnvironmentManager: no start position, no finish.");

    if (PlayerController* player = _playerController.Get()) {
        player->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
        player->SwitchColorToColor(environment ? environment->PlayerStartColor() : TessilColor::Blue);
        if (environment != nullptr && environment->PlayerStart() != nullptr)
            player->MoveToStartPos(environment->PlayerStart()->transform().position());
    }
    // The camera is reset after the player has been placed, because it takes its position from the
    // target body; done earlier, it would frame the old spot.
    if (MainGameParts* parts = _gamePartsManager.Get())
        if (GameCameraFollow* camera = parts->GameCameraFollow()) camera->ResetCameraPos();

    // The state is still Undefined here, so a finish entry raised before the end of Start is
    // ignored by the handler.
    if (environment != nullptr && environment->LevelFinish() != nullptr)
        environment->LevelFinish()->PlayerDidEnterFinishEvent.Add(this, &GameplayManager::OnPlayerDidEnterFinish);

    const bool showAllBoosts = environment && environment->ShowAllSpeedUpPickups();
    const bool hideAllPickups = environment && environment->HideAllObjectivePickups();
    // The level's switch replaces the earned count. With one completed objective the count is 1,
    // but 3 when all boosts are to be shown.
    const int finishedObjectives = showAllBoosts ? kAllSpeedUpPickupsObjectives : record->NumberOfCompletedObjectives();
    // Either source is enough: the level's own switch, or a record that says the no colour switch
    // objective can be attempted.
    const bool unlockAllPlatforms =
        (environment && environment->UnlockAllPlatforms()) || record->CanCompleteNoColorSwitchObjective();
    if (SpeedUpPickupManager* boosts = SpeedUpPickupManager::Instance())
        boosts->SetNumberOfFinishedObjectives(finishedObjectives);
    std::vector<LevelRunSetPieces*> setPieces;
    engine::Object::FindObjectsOfType<LevelRunSetPieces>(setPieces);
    // Set pieces get the same count as the boost pickups, so both follow one figure. The unlock is
    // a separate pass after it.
    for (LevelRunSetPieces* pieces : setPieces) pieces->SetNumberOfFinishedObjectives(finishedObjectives);
    if (unlockAllPlatforms)
        for (LevelRunSetPieces* pieces : setPieces) pieces->UnlockAllPlatforms();

    // Coins already earned as an objective in an earlier run are hidden, as are the crystals
    // below. The level's hide switch covers both.
    if (CoinManager* coins = CoinManager::Instance())
        coins->SetHideCoins(record->Objective(LevelDynamicData::ObjectiveEnum::Coins) || hideAllPickups);
    if (CrystalManager* crystals = CrystalManager::Instance())
        crystals->SetHideCrystals(record->Objective(LevelDynamicData::ObjectiveEnum::Crystals) || hideAllPickups);
    if (ExtraStarManager* star = ExtraStarManager::Instance()) {
        const bool mayEarnStars = data != nullptr && data->CanCompleteExtraStarObjective();
        // The star is hidden if the player may not earn stars yet, already has this one, or the
        // level hides its pickups. Without game data it counts as not earnable.
        bool hide = !mayEarnStars || record->Objective(LevelDynamicData::ObjectiveEnum::ExtraStar) || hideAllPickups;
        // Tested last, so this switch overrides all the reasons above, including the level's own
        // hide switch.
        if (environment && environment->UnlockExtraStar()) hide = false;
        star->SetHideExtraStar(hide);
    }

    // Comes last so that listeners to the state change find the player, camera and pickups set up.
    SetGameState(GameStateEnum::Playing);
}

bool GameplayManager::IsTutorial() const {
    GameDataManager* data = GameDataManager::Instance();
    // Missing game data or a missing static record counts as no tutorial.
    const LevelStaticData* level = data ? data->LevelStaticData(_worldNum, _levelNum) : nullptr;
    return level != nullptr && level->IsTutorial();
}

void GameplayManager::SetGameState(GameStateEnum state) {
    // Entering the current state again does nothing, so a second pause press while paused neither
    // repeats the entry actions nor raises the event.
    if (state == _gameState) return;
    // Input is cleared before the entry actions, so the press that caused the change is not read
    // again in the new state.
    engine::Input::ResetInputAxes();
    if (GameControlsManager* controls = _gameControlsManager.Get())
        controls->DisableControls = state != GameStateEnum::Playing;
    // While the entry actions run, _gameState still holds the old state. A handler called back
    // from inside them is therefore judged by the old state.
    EnterState(state);
    _gameState = state;
    // Sent before the listeners are called, so if one of them sets off a further change, the two
    // run events still come out in order.
    if (engine::RunEventsEnabled()) engine::EmitRunEvent("state", {{"name", GameStateName(state)}});
    GameStateDidChangeEvent.Raise(state);
}

void GameplayManager::EnterState(GameStateEnum state) {
    // The objects are looked up anew on entry and may be missing; the cases below do what they can
    // with those that exist.
    LevelRunHud* hud = Hud(_coreManagers.Get());
    LevelRunPauseScreen* pause = PauseScreen(_coreManagers.Get());
    MainGameParts* parts = _gamePartsManager.Get();
    GameCameraFollow* camera = parts ? parts->GameCameraFollow() : nullptr;
    LevelRunCameraTween* cameraTween = parts ? parts->GameCameraTweenPosition() : nullptr;
    PlayerController* player = _playerController.Get();

    switch (state) {
        case GameStateEnum::Playing:
            if (hud) hud->SetDisableInteraction(false);
            PublishHintBar(state);
            break;
        case GameStateEnum::Resuming:
            if (pause) pause->ResumeGame();
            PublishHintBar(state);
            break;
        case GameStateEnum::Dead:
            // Saved first, because progress is measured from the player's position and the steps
            // below change the player's state.
            SavePartialProgress();
            if (hud) {
                hud->SetDisableInteraction(true);
                hud->SetHideAll(true);
            }
            if (player) player->SetPlayerState(PlayerController::PlayerStateEnum::Dead);
            // Dropping the target lets the camera settle at its last aim point instead of tracking
            // the dead player.
            if (camera) camera->SetTargetBody(nullptr);
            PresentDeathEffect(kDeathEffectDuration, true, kReloadLevel);
            break;
        case GameStateEnum::Finished:
            // Comes before the effects, so the finish time is read at the moment of finishing and
            // the level complete data is ready before its scene loads.
            SaveFinishedLevel();
            if (hud) {
                hud->SetDisableInteraction(true);
                hud->SetStopUpdatingTimeLabel(true);
                hud->SetHideAll(true);
            }
            if (player) player->SetPlayerState(PlayerController::PlayerStateEnum::Finished);
            if (cameraTween) cameraTween->SetTweenTarget(engine::Vector3(0.0f, 0.0f, 1.0f));
            PresentFinishEffect();
            break;
        case GameStateEnum::Paused:
            if (pause) pause->PauseGame();
            // A pause can arrive while the start effect is still playing, so the effect is ended
            // here.
            if (parts)
                if (LevelRunStartEffect* start = parts->StartEffect()) start->Finish();
            PublishHintBar(state);
            break;
        // This entry starts no effect itself. The Home and Restart handlers do so afterwards,
        // because they lead to different scenes.
        case GameStateEnum::OutTransition:
            if (hud) {
                hud->SetDisableInteraction(true);
                hud->SetHideAll(true);
            }
            if (player) player->SetPlayerState(PlayerController::PlayerStateEnum::Dead);
            if (camera) camera->SetTargetBody(nullptr);
            break;
        case GameStateEnum::Undefined:
            break;
    }
}

// Playing and Resuming offer no hint buttons (and no background); Paused offers back and select.
void GameplayManager::PublishHintBar(GameStateEnum state) {
    using Buttons = ButtonHelperBarManagerState::Buttons;
    // Filled in on first use, so a bar assigned beforehand is kept.
    if (_buttonHelperBarManagerState == nullptr) _buttonHelperBarManagerState = ButtonHelperBarManagerState::Shared();
    ButtonHelperBarManagerState* bar = _buttonHelperBarManagerState;
    if (bar == nullptr) return;
    // Everything is switched off first, so buttons of the previous state do not linger;
    // UpdateState follows once the new set is complete.
    bar->DeactiveAll();
    if (state == GameStateEnum::Paused) {
        bar->SetActive(Buttons::Back, true);
        bar->SetActive(Buttons::Select, true);
    } else {
        bar->SetActive(Buttons::HideBG, true);
    }
    bar->UpdateState();
}

void GameplayManager::OnPlayerDidHitDeadlyElement(PlayerController& player) {
    if (CheckpointManager* checkpoints = CheckpointManager::Instance()) {
        // The checkpoint also supplies the colour, so the player comes back in the one that
        // belongs to that spot. With no checkpoint reached, control falls through to the death
        // below.
        if (Checkpoint* last = checkpoints->LastCheckpoint()) {
            player.TeleportToPosition(last->transform().position(), last->TessilColor());
            return;
        }
    }
    // Further hits during the death effect arrive in state Dead and are dropped, so the save and
    // the effect are not repeated. A hit after the finish is ignored in the same way.
    if (_gameState == GameStateEnum::Playing) SetGameState(GameStateEnum::Dead);
}

void GameplayManager::OnPlayerDidEnterFinish() {
    // A dead player drifting into the finish area does not complete the level.
    if (_gameState == GameStateEnum::Playing) SetGameState(GameStateEnum::Finished);
}

void GameplayManager::OnPauseButtonWasPressed() { SetGameState(GameStateEnum::Paused); }
void GameplayManager::OnContinueButtonPressed() { SetGameState(GameStateEnum::Resuming); }

void GameplayManager::OnDidFinishResuming() {
    // If Home or Restart was pressed while resuming, the state is already OutTransition and the
    // late signal must not start play again.
    if (_gameState == GameStateEnum::Resuming) SetGameState(GameStateEnum::Playing);
}

void GameplayManager::OnHomeButtonPressed() {
    // Progress is saved before the state change, while the player is still in its running state.
    SavePartialProgress();
    SetGameState(GameStateEnum::OutTransition);
    PresentDeathEffect(kOutTransitionEffectDuration, false, kOpenLevelSelection);
}

void GameplayManager::OnRestartButtonPressed() {
    SetGameState(GameStateEnum::OutTransition);
    // Shares the death path and its reload, but with the shorter duration and without touching the
    // time scale.
    PresentDeathEffect(kOutTransitionEffectDuration, false, kReloadLevel);
}

void GameplayManager::OnApplicationPause(bool paused) {
    // Coming back to the foreground changes nothing; the run stays paused until the player
    // continues from the pause screen.
    if (paused && _gameState == GameStateEnum::Playing) SetGameState(GameStateEnum::Paused);
}

void GameplayManager::PresentDeathEffect(float duration, bool changeTimeScale, int afterEffect) {
    MainGameParts* parts = _gamePartsManager.Get();
    if (LevelRunDeathEffect* effect = parts ? parts->DeathEffect() : nullptr) {
        // The callback holds a Ref and checks it before use, so if the manager is gone when the
        // effect ends, no scene is loaded.
        engine::Ref<GameplayManager> self(this);
        effect->Present(duration, changeTimeScale, [self, afterEffect] {
            if (GameplayManager* manager = self.Get()) manager->RunAfterEffect(afterEffect);
        });
        return;
    }
    // Without an effect object the wait has the same length and leads to the same action. The time
    // scale flag has no use here.
    StartSequence(WaitThenRunAfterEffect(duration, afterEffect), kAfterEffectSequenceName);
}

void GameplayManager::PresentFinishEffect() {
    MainGameParts* parts = _gamePartsManager.Get();
    if (LevelRunFinishEffect* effect = parts ? parts->FinishEffect() : nullptr) {
        // Guarded like the death callback, but the destination is fixed.
        engine::Ref<GameplayManager> self(this);
        effect->Present([self] {
            if (GameplayManager* manager = self.Get()) manager->RunAfterEffect(kOpenLevelComplete);
        });
        return;
    }
    // There is no duration parameter on this path, so the wait takes its length from the effect
    // class.
    StartSequence(WaitThenRunAfterEffect(LevelRunFinishEffect::kFallbackDuration, kOpenLevelComplete),
                  kAfterEffectSequenceName);
}

engine::Sequence GameplayManager::WaitThenRunAfterEffect(float realSeconds, int afterEffect) {
    // Measured in real time, so a slowed or stopped game clock cannot hold up the scene change.
    co_await engine::WaitForSecondsRealtime{realSeconds};
    RunAfterEffect(afterEffect);
}

void GameplayManager::RunAfterEffect(int afterEffect) {
    switch (afterEffect) {
        case kReloadLevel:
            // No level is passed on: the manager in the reloaded scene reads the level numbers
            // from MainGameSetup again in Awake.
            GameScenesManager::LoadScene(GameScenesManager::ActiveSceneName());
            break;
        case kOpenLevelComplete:
            // SaveFinishedLevel filled LevelCompleteSetup on entering Finished, so loading is all
            // that remains.
            GameScenesManager::LoadScene(kLevelCompleteSceneName);
            break;
        case kOpenLevelSelection:
            // The setup must be in place before the load, so the level selection opens on this
            // world and level.
            LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::FadeFromBlack, _worldNum, _levelNum,
                                       false);
            GameScenesManager::LoadScene(kLevelSelectionSceneName);
            break;
        default:
            break;
    }
}

float GameplayManager::ProgressForPosition(float x, float startX, float finishX) {
    // From 10 to 110, x = 60 gives 0.5, x = 120 gives 1.1 and x = 0 gives -0.1. A finish to the
    // left of the start works too, as both differences change sign.
    return (x - startX) / (finishX - startX);
}

float GameplayManager::PlayerProgress() const {
    EnvironmentManager* environment = EnvironmentManager::Instance();
    // Progress needs both ends of the level; if either is missing it counts as 0.
    if (environment == nullptr || environment->PlayerStart() == nullptr || environment->LevelFinish() == nullptr)
        return 0.0f;
    float x = 0.0f;
    MainGameParts* parts = _gamePartsManager.Get();
    // The physics body is asked first, and the controller's transform is used if there is no body.
    // With neither, the result is 0 and not a position of 0.
    if (engine::Rigidbody2D* body = parts ? parts->PlayerRigidbody2D() : nullptr) {
        x = body->position().x;
    } else if (PlayerController* player = _playerController.Get()) {
        x = player->transform().position().x;
    } else {
        return 0.0f;
    }
    const float startX = environment->PlayerStart()->transform().position().x;
    const float finishX = environment->LevelFinish()->transform().position().x;
    const float progress = ProgressForPosition(x, startX, finishX);
    // A finish placed on the start would divide by zero; such a level records no progress.
    return std::isfinite(progress) ? progress : 0.0f;
}

void GameplayManager::SavePartialProgress() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    LevelDynamicData::Ptr stored = data->LevelDynamicDataForCurrentPlayer(_worldNum, _levelNum);
    // The position is read at this moment, so callers must save before anything moves the player.
    const LevelDynamicData run(false, PlayerProgress(), false, false, false, false, 0.0f);
    // The merge takes two full records, so a level played for the first time is merged with a
    // default one.
    data->SetLevelDynamicDataForCurrentPlayer(
        _worldNum, _levelNum, GameDataManager::MergeLevelDynamicData(stored ? *stored : LevelDynamicData(), run));
}

int32_t GameplayManager::ScoreForTime(float time) {
    // The product is taken in float, as the time itself is; rint rounds halves to even.
    const double milliseconds = static_cast<double>(time * 1000.0f);
    // NaN has no integer value and converting it is undefined, so it becomes the largest score.
    if (std::isnan(milliseconds)) return std::numeric_limits<int32_t>::max();
    // 0.0625 s is 62.5 ms and becomes 62, while 0.1875 s is 187.5 ms and becomes 188.
    const double rounded = std::rint(milliseconds);
    // Values beyond the int32 range are held at its ends, since the cast would otherwise be
    // undefined. The upper end is reached after about 24.8 days.
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

void GameplayManager::SaveFinishedLevel() {
    GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    LevelDynamicData::Ptr stored = data->LevelDynamicDataForCurrentPlayer(_worldNum, _levelNum);
    if (!stored) stored = std::make_shared<const LevelDynamicData>();
    const LevelStaticData* level = data->LevelStaticData(_worldNum, _levelNum);
    const bool tutorial = level != nullptr && level->IsTutorial();

    CoinManager* coins = CoinManager::Instance();
    CrystalManager* crystals = CrystalManager::Instance();
    ExtraStarManager* star = ExtraStarManager::Instance();
    // A missing manager counts as not all picked, so a level without coins or crystals does not
    // earn that objective here.
    const bool allCoins = coins != nullptr && coins->AllCoinsPicked();
    const bool allCrystals = crystals != nullptr && crystals->AllCrystalsPicked();
    PlayerController* player = _playerController.Get();
    // Finishing without a switch counts only if the record from before this run allowed the
    // attempt. A first run without a switch therefore earns nothing if that record says no.
    const bool noSwitch = (player != nullptr && player->ColorSwitchWasUsed()) ? false
                                                                              : stored->CanCompleteNoColorSwitchObjective();
    const bool extraStar = star != nullptr && star->ExtraStarWasPicked();
    // Read once, so the reported score, the stored record and the level complete screen show the
    // same time.
    const float time = _timeManager ? _timeManager->LevelElapsedTime() : 0.0f;

    // Tutorials report no score, and without a static record there is no leaderboard to report to.
    if (!tutorial && level != nullptr) {
        const int32_t score = ScoreForTime(time);
        std::vector<LevelRunScoreReporter*> reporters;
        engine::Object::FindObjectsOfType<LevelRunScoreReporter>(reporters);
        for (LevelRunScoreReporter* reporter : reporters) reporter->ReportScore(level->LeaderboardID(), score);
    }

    // In a tutorial the coin, crystal and no switch objectives stay false even if they were met;
    // the extra star and the time are recorded as they are.
    const LevelDynamicData run(true, 1.0f, allCoins && !tutorial, allCrystals && !tutorial, noSwitch && !tutorial,
                               extraStar, time);
    data->SetLevelDynamicDataForCurrentPlayer(_worldNum, _levelNum, GameDataManager::MergeLevelDynamicData(*stored, run));
    // Cleared after the merge and before Save, so the save below includes both changes.
    if (PlayerDynamicData::Ptr current = GameDataManager::CurrentPlayerData()) current->SetFirstGameStart(false);

    try {
        data->Save();
    } catch (const std::exception&) {
        // Save has logged the failure. The result stays in memory and goes to disk with the next
        // save; the player still sees the level complete screen.
    }

    // Reached even when saving failed. Counts are 0 for a manager the level does not have.
    LevelCompleteSetup::Setup(_worldNum, _levelNum, time, coins ? coins->NumberOfPickedCoins() : 0,
                              coins ? coins->NumberOfCoins() : 0, crystals ? crystals->NumberOfPickedCrystals() : 0,
                              crystals ? crystals->NumberOfCrystals() : 0, extraStar, stored);
}

const char* GameplayManager::GameStateName(GameStateEnum state) {
    switch (state) {
        case GameStateEnum::Undefined: return "Undefined";
        case GameStateEnum::Playing: return "Playing";
        case GameStateEnum::Resuming: return "Resuming";
        case GameStateEnum::Dead: return "Dead";
        case GameStateEnum::Finished: return "Finished";
        case GameStateEnum::Paused: return "Paused";
        case GameStateEnum::OutTransition: return "OutTransition";
    }
    // Reached for a value outside the enumerators, such as one cast from an integer.
    return "Undefined";
}

// No fields are registered: the references are found in Awake and the rest is state of the current
// run.
void GameplayManager::Describe(engine::TypeInfo<GameplayManager>&) {}

// The enum names below match those in GameStateName, so a new state has to be added in both
// places.
DICHROMA_COMPONENT(GameplayManager)
DICHROMA_ENUM(GameplayManager::GameStateEnum, {"Undefined", GameplayManager::GameStateEnum::Undefined},
              {"Playing", GameplayManager::GameStateEnum::Playing},
              {"Resuming", GameplayManager::GameStateEnum::Resuming}, {"Dead", GameplayManager::GameStateEnum::Dead},
              {"Finished", GameplayManager::GameStateEnum::Finished},
              {"Paused", GameplayManager::GameStateEnum::Paused},
              {"OutTransition", GameplayManager::GameStateEnum::OutTransition})
