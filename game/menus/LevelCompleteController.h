#pragma once
// LevelCompleteController: the level complete screen ("LevelCompleteNarrow"). By the time it opens
// the run's result is merged into the progress and saved; the screen writes nothing. It compares
// the level's record from before the run (LevelCompleteSetup::OldLevelDynamicData) with the
// current one and presents what is new in a timed sequence (seconds of game time, time scale 1):
//
//   level sequence   "StartNormal" → _mainRevealDelay → bool "ShowObjectives" → _objectivesRevealDelay
//                    → one drop per newly completed objective (_objectivesRevealInterval each) →
//                    the no-colour-switch unlock (_objectiveUnlockInterval) → "NewBestTime" and
//                    fireworks on a new best → "ShowButtons"; when every objective was done before
//                    the run, the leaderboard loads _leaderboardLoadDelay later.
//                    With the defaults and nothing new the buttons show 1.6 s after the start.
//   tutorial         "StartSimple" → _tutorialRevealDelay → fireworks on the first completion →
//                    "ShowButtons"
//
// Buttons: ContinueButtonPressed (level selection, moving up to this level), RestartButtonPressed
// (the level again, maybe through its hint screen), Reconenct (load the leaderboard again after a
// failed load). Continue is selected when the buttons show; neither button waits for the sequence.
//
// Every trigger and bool it sets on its animator is also a run event ("trigger", with the object
// "LevelComplete", the name and, for bools, the value) for scripted runs and tests.
//
// TimeString(t, plusSign): "-m:ss.mmm" below zero, else "[+]m:ss.mmm"; 65.25 → "1:05.250",
// 2.25 with sign → "+0:02.250", −1.5 → "-0:01.500". Milliseconds round half to even, and a
// fraction that rounds up to 1000 ms carries into the seconds (59.9996 → "1:00.000").
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "game/core/LevelDynamicData.h"

namespace engine {
class Animator;
class GameObject;
class UIText;
template <class T> class TypeInfo;
}
struct ButtonHelperBarManagerState;
class LevelCompleteCircle;
class LevelCompleteLeaderboard;
class LevelStaticData;
class Medal;
class MenuSoundManager;
class SingleLongSoundPlayer;

class LevelCompleteController : public engine::Behaviour {
public:
    static constexpr int kNoColorSwitchObjectiveIdx = 2;
    static constexpr int kExtraStarObjectiveIdx = 3;
    static constexpr float kContinueTransitionTime = 0.4f;  // seconds
    static constexpr float kRestartTransitionTime = 0.7f;   // seconds

    static void Describe(engine::TypeInfo<LevelCompleteController>& t);

    engine::Event<void()> LevelCompleteControllerWillShowReplayThumbnailIfAvailableEvent;

    void Start() override;
    void OnDestroy() override;

    void ContinueButtonPressed();
    void RestartButtonPressed();
    void ReplayThumbnailButtonPressed() {}
    void Reconenct();

    static std::string TimeString(float t, bool plusSign);
    // "{0}<size=30> / {1}</size>"
    static std::string CountText(int picked, int total);

    const std::string& ShowLeaderboardID() const { return _showLeaderboardID; }
    float LevelTime() const { return levelTime; }
    // The hint bar state the screen sets its leaderboard buttons on (the shared one by default).
    ButtonHelperBarManagerState* HintBarState();

private:
    engine::Sequence TutorialSequence();
    engine::Sequence LevelSequence();
    void SetLevelNameAndNumber(const LevelStaticData& level);
    void ShowLeaderboard(const std::string& leaderboardID, float time);
    void LocalPlayerDidAuthenticate();
    void Fire(const char* trigger);
    void SetBool(const char* name, bool value);
    void ShowFireworks(bool show);
    void StopSounds();
    void SelectContinue();
    static void SetText(const engine::Ref<engine::UIText>& text, const std::string& value);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::UIText> _timeText;
    engine::Ref<engine::UIText> _differenceText;
    engine::Ref<engine::UIText> _levelNameText;
    engine::Ref<engine::UIText> _levelNumText;
    std::vector<engine::Ref<LevelCompleteCircle>> _levelCompleteCircles;  // Coins, Crystals, NoColorSwitch, ExtraStar
    float _tutorialRevealDelay = 1.1f;
    float _objectivesRevealDelay = 1.1f;
    float _mainRevealDelay = 0.5f;
    float _objectivesRevealInterval = 0.5f;
    float _objectiveUnlockInterval = 1.0f;
    float _leaderboardLoadDelay = 2.0f;
    engine::Ref<engine::GameObject> _fireworksPS;
    engine::Ref<Medal> _medal;
    engine::Ref<engine::UIText> _yourBestTimeText;
    engine::Ref<Medal> _yourBestTimeMedal;
    engine::Ref<engine::GameObject> _nextMedalGO;
    engine::Ref<engine::UIText> _nextMedalTimeText;
    engine::Ref<Medal> _nextMedalMedal;
    engine::Ref<LevelCompleteLeaderboard> _levelCompleteLeaderboard;
    engine::Ref<SingleLongSoundPlayer> _fireworksSoundPlayer;
    engine::Ref<SingleLongSoundPlayer> _finishedJingleSoundPlayer;
    engine::Ref<engine::GameObject> ObjectiveContainer3;
    engine::Ref<engine::GameObject> _continueButton;
    engine::Ref<engine::GameObject> _loadLeaderboardButton;
    engine::Ref<MenuSoundManager> _menuSoundManager;
    std::string _showLeaderboardID;
    float levelTime = 0.0f;
    ButtonHelperBarManagerState* _buttonHelperBarManagerState = nullptr;
    bool _subscribedToService = false;
};
