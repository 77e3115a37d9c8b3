#pragma once
// BetatestManager: the first screen of a beta-test build (scene "Betatest"; `dichroma --scene
// Betatest` opens it in any build). Testers start over, continue, or jump to a game where every
// level is finished (unlock all) or every objective is done too (complete all). Each button fades
// the screen out (animation trigger "FadeOut") and moves to the main menu in 0.4 s.
// The records are changed in memory only; they reach the save file with the next save.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class Animator;
class GameObject;
class UIText;
template <class T> class TypeInfo;
}

class BetatestManager : public engine::Behaviour {
public:
    static constexpr const char* kFadeOutTrigger = "FadeOut";
    static constexpr float kTransitionDuration = 0.4f;  // seconds
    static constexpr float kRecordTime = 100.0f;        // seconds, the time of every stored record

    static void Describe(engine::TypeInfo<BetatestManager>& t);

    void Start() override;

    void StartFromTheBeginningButtonPressed();
    void ContinueButtonPressed();
    void UnlockAllButtonPressed();
    void CompleteAllButtonPressed();

    // The progress of unlock all (objectivesCompleted false) and complete all (true): a fresh
    // progress, the speed-up pickup hint marked as shown, and for every level of every world a
    // finished record (progress 1, time 100 s) stored as both current and presented record.
    static void FinishEveryLevel(bool objectivesCompleted);

    engine::Ref<engine::Animator> _animator;
    // Selected when the screen shows, so keyboard and controller can press a button at once.
    engine::Ref<engine::GameObject> _firstSelected;
    // The screen's texts, filled from the "devtools" string table at start.
    engine::Ref<engine::UIText> _titleText;
    engine::Ref<engine::UIText> _detailText;
    engine::Ref<engine::UIText> _startFromTheBeginningText;
    engine::Ref<engine::UIText> _continueText;
    engine::Ref<engine::UIText> _unlockAllText;
    engine::Ref<engine::UIText> _completeAllText;

private:
    void Leave();
    bool _leaving = false;  // a second press while fading out is ignored
};
