#pragma once
// LevelPanel: one level's card on the level selection screen, and its faces.
//
// The card shows the level's name and "{world in Roman numerals} - {level + 1}" and one face made
// from its templates when needed (faces added later do not remove earlier ones; the card's state
// animation decides what is seen):
//   LevelPanelLocked      lock picture, or the tessil picture and the tessils still needed
//   LevelPanelUnfinished  a progress circle (radial fill 0..1)
//   LevelPanelFinished    best time, medal and the four objective icons (pops animate new ones)
//   finished tutorial     a plain "done" face without a component
//   leaderboard face      a LevelPanelLeaderboard (its small leaderboard), made on the first
//                         leaderboard load
//
// Animations report their end once through their completion: AnimateProgressChange (a sequence of
// |Δ| × 0.5 s, game time), AnimateTimeChange (|Δ| × 0.05 s), AnimateUnlock / AnimateFinishLevel /
// AnimateFinishTutorial (the state animation; its clips end with TransitionDidFinish), PopObjectiveN
// (the finished face's animation; its clips end with the face's TransitionDidFinish). Starting one
// while another's completion is pending logs "Running new transition while old one is still active."
// and replaces it (the earlier completion is never called).
//
// Every frame the card applies its centredness t = 1 − clamp(|x − 0.5| × 2, 0, 1), x being the
// card's centre in view widths from the view's left edge: scale 0.8 + 0.2 t², raised by
// 80 (1 − t²) units (its rectangle's offsets), background and leaderboard alpha clamp(2t − 1, 0, 1); only when t changes.
// Outside −0.2 … 1.2 view widths it detaches itself from the container (nothing drawn, animator
// stopped) and re-attaches when it comes back; its x keeps following the container's scroll.
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "game/core/LevelStateEnum.h"
#include "game/core/Medal.h"

namespace engine {
template <class T> class TypeInfo;
class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
class UIImage;
class UIText;
}
class LevelPanelLeaderboard;
class MenuSoundManager;

using Completion = std::function<void()>;

class LevelPanelLocked : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LevelPanelLocked>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void SetTessilsToUnlock(int value);

    engine::Ref<engine::UIText> _text;
    engine::Ref<engine::GameObject> _tessilImageGO;
    engine::Ref<engine::GameObject> _lockImageGO;
};

class LevelPanelUnfinished : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LevelPanelUnfinished>& t);
    bool ReceivesFrameCalls() const override { return false; }
    float Progress() const { return _progress; }
    void SetProgress(float value);

    engine::Ref<engine::UIImage> _progressCircleImage;
    engine::Ref<engine::UIText> _percentText;  // optional: the progress in whole percent

private:
    float _progress = 0.0f;
};

class LevelPanelFinished : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LevelPanelFinished>& t);
    bool ReceivesFrameCalls() const override { return false; }

    float LevelTime() const { return _levelTime; }
    void SetLevelTime(float value);
    void SetMedalType(Medal::MedalTypeEnum medal);
    Medal::MedalTypeEnum MedalType() const { return _medalType; }
    void SetObjectiveDisabled(int objective, bool disabled);
    void SetObjective3Show(bool show);
    void PopObjective(int objective, Completion completion);
    void TransitionDidFinish();
    // Shows the objectives as set at once (no transition left for the next frame).
    void Settle();
    bool HasPendingCompletion() const { return static_cast<bool>(_completion); }

    // "{sign}{minutes}:{seconds:00}.{milliseconds:000}" as the level complete screen shows times.
    static std::string FormatTime(float seconds);

    engine::Ref<engine::UIImage> _medalImage;
    engine::Ref<engine::UIText> _medalText;
    engine::Ref<engine::UIText> _timeText;
    engine::Ref<engine::Animator> _animator;

private:
    Medal::MedalTypeEnum _medalType = Medal::MedalTypeEnum::None;
    float _levelTime = 0.0f;
    Completion _completion;
};

class LevelPanel : public engine::Behaviour {
public:
    static constexpr const char* kTransitionError = "Running new transition while old one is still active.";
    static constexpr float kProgressSecondsPerUnit = 0.5f;
    static constexpr float kTimeSecondsPerSecond = 0.05f;
    static constexpr float kOutOfBoundsMargin = 0.2f;  // view widths beyond each edge

    static void Describe(engine::TypeInfo<LevelPanel>& t);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void SetInitialState(std::string_view levelName, int worldNum, int levelNum, bool isTutorial,
                         LevelStateEnum levelState, float progress, float time, bool objective0, bool objective1,
                         bool objective2, bool objective3, bool showObjective3, Medal::MedalTypeEnum medalType,
                         int tessilsToUnlock);

    void AnimateProgressChange(float progress, Completion completion);
    void AnimateTimeChange(float time, Completion completion);
    void AnimateUnlock(float progress, Completion completion);
    void AnimateFinishLevel(float time, bool objective0, bool objective1, bool objective2, bool objective3,
                            bool showObjective3, Medal::MedalTypeEnum medalType, Completion completion);
    void AnimateFinishTutorial(Completion completion);
    void PopObjective(int objective, Completion completion);
    void PopObjective0(Completion c) { PopObjective(0, std::move(c)); }
    void PopObjective1(Completion c) { PopObjective(1, std::move(c)); }
    void PopObjective2(Completion c) { PopObjective(2, std::move(c)); }
    void PopObjective3(Completion c) { PopObjective(3, std::move(c)); }
    void TransitionDidFinish();

    void LoadLeaderboardData(std::string_view leaderboardID, float levelTime, bool onlyFromCache,
                             std::function<void(bool)> completion);
    bool LeaderboardWasShown() const;
    void MainButtonPressed();

    LevelStateEnum LevelState() const { return _levelState; }
    bool OutOfBounds() const { return _outOfBounds; }
    float Centredness() const { return _prevT; }
    LevelPanelLocked* Locked() const { return _levelPanelLocked.Get(); }
    LevelPanelUnfinished* Unfinished() const { return _levelPanelUnfinished.Get(); }
    LevelPanelFinished* Finished() const { return _levelPanelFinished.Get(); }
    LevelPanelLeaderboard* Leaderboard() const;
    bool HasPendingCompletion() const { return static_cast<bool>(_completion); }

    // The card's centre in view widths from the view's left edge (0 left edge, 1 right edge), as
    // placed in its container (also while detached from it).
    float ViewportX() const;
    // Applies centredness and drawing bounds for viewport coordinate x (what LateUpdate does).
    void ApplyViewportX(float x);
    static float CentrednessFor(float x);

    static std::string NumberText(int worldNum, int levelNum);

    engine::Event<void()> MainButtonPressedEvent;
    engine::Event<void(const std::string&)> LeaderboardButtonPressedEvent;

    engine::Ref<engine::Animator> _stateAnimator;
    engine::Ref<engine::UIText> _levelNameText;
    engine::Ref<engine::UIText> _levelNumberText;
    engine::Ref<engine::GameObject> _tutorialIndicatorGO;
    engine::Ref<engine::GameObject> _finishedLevelTemplate;
    engine::Ref<engine::GameObject> _finishedTutorialTemplate;
    engine::Ref<engine::GameObject> _lockedTemplate;
    engine::Ref<engine::GameObject> _unfinishedTemplate;
    engine::Ref<engine::GameObject> _leaderboardTemplate;
    engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
    engine::Ref<engine::GameObject> _faces;  // where faces are attached (empty: the card itself)
    float _cornerScale = 0.8f;
    float _cornerOffset = 80.0f;  // local units
    // The scroll view's width in canvas units (set by the screen; 0: the card's parent's width).
    float _viewWidth = 0.0f;

private:
    engine::GameObject* AddFace(engine::GameObject* templ, const char* name);
    void BeginAnimation(Completion completion);
    void PlayStateTrigger(const char* trigger);
    void ApplyCentredness(float t);
    void SetOutOfBounds(bool out);
    void FinishWith();
    engine::Sequence CountSequence(float start, float target, float secondsPerUnit, void (*show)(LevelPanel&, float));
    static void ShowProgress(LevelPanel& panel, float progress);
    static void ShowTime(LevelPanel& panel, float time);

    LevelStateEnum _levelState = LevelStateEnum::Locked;
    engine::Vector3 _startLocalPos{0, 0, 0};  // the rectangle's bottom and top offsets at start
    bool _startRemembered = false;
    bool _outOfBounds = false;
    float _prevT = -3.4028235e38f;
    engine::Transform* _rememberedParent = nullptr;
    engine::Ref<LevelPanelLocked> _levelPanelLocked;
    engine::Ref<LevelPanelUnfinished> _levelPanelUnfinished;
    engine::Ref<LevelPanelFinished> _levelPanelFinished;
    engine::Ref<LevelPanelLeaderboard> _levelPanelLeaderboard;
    MenuSoundManager* _menuSoundManager = nullptr;
    Completion _completion;
    std::string _leaderboardID;
};

// Turns the card's animation events into menu sounds.
class LevelPanelAnimationSoundController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LevelPanelAnimationSoundController>& t);
    bool ReceivesFrameCalls() const override { return false; }
    void MoveTransitionSound();
    void Woosh0Sound();
    void Woosh1Sound();
    void RevealObjectivesSound();
    void UnlockLockSound();
    void Objective0Sound();
    void Objective1Sound();
    void Objective2Sound();
    void Objective3Sound();
};
