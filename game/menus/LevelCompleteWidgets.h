#pragma once
// The small pieces of the level complete screen:
//
// LevelCompleteCircle: one objective circle. Triggers on its animator: "ShowTessilInstantly"
//   (the objective was done before), "ShowTessilDrop" (done in this run; also hides the progress
//   text), "ShowLock" and "Unlock" (the no-colour-switch objective). ShowProgressText(text) shows a
//   progress line on its fading text; an empty text does nothing.
// LevelCompleteAnimationSoundController: turns the screen's animation events into menu sounds
//   (MoveTransitionSound, Woosh0Sound, Woosh1Sound, RevealObjectivesSound).
// LevelButton: a stand-alone level button with Locked / Unlocked / Finished animation states;
//   SetStateWithAnimation(state, animated) plays the state from its start, or shows its end.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
class Animator;
class UIImage;
template <class T> class TypeInfo;
}
class HUDFadeText;
class MenuSoundManager;

class LevelCompleteCircle : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LevelCompleteCircle>& t);
    void ShowTessilInstantly();
    void ShowTessilDrop();
    void ShowProgressText(const std::string& text);
    void ShowLock();
    void Unlock();

private:
    void Fire(const char* trigger);
    engine::Ref<engine::Animator> _animator;
    engine::Ref<HUDFadeText> _progressText;
};

class LevelCompleteAnimationSoundController : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<LevelCompleteAnimationSoundController>& t);
    void Start() override;
    void MoveTransitionSound();
    void Woosh0Sound();
    void Woosh1Sound();
    void RevealObjectivesSound();

private:
    engine::Ref<MenuSoundManager> _menuSoundManager;
};

class LevelButton : public engine::Behaviour {
public:
    enum class StateEnum : int32_t { Undefined = 0, Locked = 1, Unlocked = 2, Finished = 3 };
    static void Describe(engine::TypeInfo<LevelButton>& t);
    void Awake() override;
    StateEnum State() const { return _state; }
    void SetStateWithAnimation(StateEnum newState, bool animated);

private:
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::UIImage>> _starImages;
    StateEnum _state = StateEnum::Undefined;
    int _lockedStateId = 0, _unlockedStateId = 0, _finishedStateId = 0;
};
