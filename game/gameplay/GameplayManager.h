#pragma once
// GameplayManager: runs one level from start to finish and owns the run state. One lives in the
// game scene "Main"; find it with FindObjectOfType. Nothing else writes the state.
//
//   GameState()                Undefined until the first frame, never set back to it
//   GameStateDidChangeEvent    (new state), raised after the state was stored, once per change
//   IsTutorial()               the level's static record says tutorial
//   WorldNum() / LevelNum()    copied from MainGameSetup at creation
//   SavePartialProgress()      merge (finished no, progress, no objectives, time 0) into the
//                              stored record, in memory only
//   SaveFinishedLevel()        report the score, merge the run into the stored record, clear
//                              FirstGameStart, write the save file, fill LevelCompleteSetup with
//                              the record from before the merge
//   ScoreForTime(t)            t seconds as whole milliseconds, halves to even
//   ProgressForPosition(x, startX, finishX)   (x − startX) ÷ (finishX − startX), not clamped
//
// At creation: finds MainGameSetup, MainGameParts, TimeManager, GameControlsManager and
// CoreManagers and subscribes to the player's deadly hits, the HUD's pause button and the pause
// screen's buttons (whichever exist).
// At the first frame: the level clock starts, the stored record is read, the last played level
// is stored, the player is set Playing, coloured and placed, the camera reset, the finish area
// subscribed, boosts, locked platforms and pickups set up from the record and the level's
// switches, then the state becomes Playing.
//
// States and what entering each does (after pending input is cleared and controls are disabled
// for every state but Playing):
//   Playing        HUD interaction on
//   Resuming       the pause screen's ResumeGame
//   Dead           SavePartialProgress, HUD off and hidden, player Dead, camera stops following,
//                  death effect (0.6 s, drives time) then the level scene reloads
//   Finished       SaveFinishedLevel, HUD off, clock frozen, hidden, player Finished, camera
//                  tween to (0, 0, 1), finish effect then "LevelCompleteNarrow"
//   Paused         the pause screen's PauseGame, the start effect ends
//   OutTransition  HUD off and hidden, player Dead, camera stops following
// A deadly hit with a checkpoint passed teleports the player there (no state change, the clock
// runs on); without one it sets Dead while Playing. Only the first finish entry while Playing
// counts. Home: SavePartialProgress, OutTransition, a 0.1 s effect, then "LevelSelection"
// (fading in from black, on this level). Restart: OutTransition, 0.1 s effect, reload, nothing
// saved. Going to the background while Playing pauses.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "game/core/LevelDynamicData.h"

class CoreManagers;
class GameControlsManager;
class MainGameParts;
class MainGameSetup;
class PlayerController;
class TimeManager;

namespace engine {
template <class T> class TypeInfo;
}

struct ButtonHelperBarManagerState;
class GameplayManager : public engine::Behaviour {
public:
    enum class GameStateEnum : int32_t {
        Undefined = 0,
        Playing = 1,
        Resuming = 2,
        Dead = 3,
        Finished = 4,
        Paused = 5,
        OutTransition = 6,
    };

    static constexpr const char* kLevelCompleteSceneName = "LevelCompleteNarrow";
    static constexpr const char* kLevelSelectionSceneName = "LevelSelection";
    // Real seconds of the death effect, and of the effect played when leaving or restarting.
    static constexpr float kDeathEffectDuration = 0.6f;
    static constexpr float kOutTransitionEffectDuration = 0.1f;
    // Boost pickups shown when the level shows them all.
    static constexpr int kAllSpeedUpPickupsObjectives = 3;

    static void Describe(engine::TypeInfo<GameplayManager>& t);

    GameStateEnum GameState() const { return _gameState; }
    // The state's enumerator name ("Playing", "OutTransition" ...).
    static const char* GameStateName(GameStateEnum state);
    bool IsTutorial() const;
    int32_t WorldNum() const { return _worldNum; }
    int32_t LevelNum() const { return _levelNum; }

    void SavePartialProgress();
    void SaveFinishedLevel();

    static int32_t ScoreForTime(float time);
    static float ProgressForPosition(float x, float startX, float finishX);

    engine::Event<void(GameStateEnum)> GameStateDidChangeEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The controller button bar's state (the program's shared one unless a test sets another). The run
    // publishes the hint buttons of each state it enters.
    ButtonHelperBarManagerState* _buttonHelperBarManagerState = nullptr;

private:
    void PublishHintBar(GameStateEnum state);

    void SetGameState(GameStateEnum state);
    void EnterState(GameStateEnum state);

    void OnPlayerDidHitDeadlyElement(PlayerController& player);
    void OnPlayerDidEnterFinish();
    void OnPauseButtonWasPressed();
    void OnContinueButtonPressed();
    void OnDidFinishResuming();
    void OnHomeButtonPressed();
    void OnRestartButtonPressed();

    // Plays the death effect, or waits its length of real time without one, then loads.
    void PresentDeathEffect(float duration, bool changeTimeScale, int afterEffect);
    void PresentFinishEffect();
    void RunAfterEffect(int afterEffect);
    engine::Sequence WaitThenRunAfterEffect(float realSeconds, int afterEffect);

    float PlayerProgress() const;

    GameStateEnum _gameState = GameStateEnum::Undefined;
    engine::Ref<MainGameParts> _gamePartsManager;
    engine::Ref<CoreManagers> _coreManagers;
    engine::Ref<TimeManager> _timeManager;
    engine::Ref<MainGameSetup> _mainGameSetup;
    engine::Ref<GameControlsManager> _gameControlsManager;
    engine::Ref<PlayerController> _playerController;
    int32_t _worldNum = 0;
    int32_t _levelNum = 0;
};
