/*
 * Drives the animators, texts and sounds of three independent components. LevelCompleteCircle and
 * LevelButton turn calls into animator triggers or states, while
 * LevelCompleteAnimationSoundController works the other way round and turns animation events into
 * sounds. Each animator, text and sound manager is checked before use, so one that is missing is
 * skipped.
 */
#include "game/menus/LevelCompleteWidgets.h"

#include "engine/anim/Animator.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIImage.h"
#include "game/audio/MenuSoundManager.h"
#include "game/hud/HUDFadeText.h"

void LevelCompleteCircle::Describe(engine::TypeInfo<LevelCompleteCircle>& t) {
    t.Field("_animator", &LevelCompleteCircle::_animator).Field("_progressText", &LevelCompleteCircle::_progressText);
}

void LevelCompleteCircle::Fire(const char* trigger) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void LevelCompleteCircle::ShowTessilInstantly() { Fire("ShowTessilInstantly"); }

void LevelCompleteCircle::ShowTessilDrop() {
    Fire("ShowTessilDrop");
    if (HUDFadeText* text = _progressText.Get()) text->HideText();
}

void LevelCompleteCircle::ShowProgressText(const std::string& text) {
    // Returning here leaves a text that is already showing untouched.
    if (text.empty()) return;
    if (HUDFadeText* fade = _progressText.Get()) fade->PresentText(text);
}

void LevelCompleteCircle::ShowLock() { Fire("ShowLock"); }
void LevelCompleteCircle::Unlock() { Fire("Unlock"); }

// Animation events reach these methods by the quoted names, so renaming a method should leave the
// strings as they are.
void LevelCompleteAnimationSoundController::Describe(engine::TypeInfo<LevelCompleteAnimationSoundController>& t) {
    t.Method("MoveTransitionSound", &LevelCompleteAnimationSoundController::MoveTransitionSound)
        .Method("Woosh0Sound", &LevelCompleteAnimationSoundController::Woosh0Sound)
        .Method("Woosh1Sound", &LevelCompleteAnimationSoundController::Woosh1Sound)
        .Method("RevealObjectivesSound", &LevelCompleteAnimationSoundController::RevealObjectivesSound);
}

// Fetched once; an event that comes before this finds an empty reference and stays silent.
void LevelCompleteAnimationSoundController::Start() { _menuSoundManager = MenuSoundManager::Instance(); }

void LevelCompleteAnimationSoundController::MoveTransitionSound() {
    if (MenuSoundManager* m = _menuSoundManager.Get()) m->PlayMenuMoveTransition();
}
void LevelCompleteAnimationSoundController::Woosh0Sound() {
    if (MenuSoundManager* m = _menuSoundManager.Get()) m->PlayWoosh0Sound();
}
void LevelCompleteAnimationSoundController::Woosh1Sound() {
    if (MenuSoundManager* m = _menuSoundManager.Get()) m->PlayWoosh1Sound();
}
void LevelCompleteAnimationSoundController::RevealObjectivesSound() {
    if (MenuSoundManager* m = _menuSoundManager.Get()) m->PlayRevealObjectives();
}

void LevelButton::Describe(engine::TypeInfo<LevelButton>& t) {
    t.Field("_animator", &LevelButton::_animator).Field("_starImages", &LevelButton::_starImages);
}

// Has to run before SetStateWithAnimation, which would otherwise play id 0 instead of a state's
// hash.
void LevelButton::Awake() {
    _lockedStateId = engine::Animator::StringToHash("Locked");
    _unlockedStateId = engine::Animator::StringToHash("Unlocked");
    _finishedStateId = engine::Animator::StringToHash("Finished");
}

void LevelButton::SetStateWithAnimation(StateEnum newState, bool animated) {
    // A repeated state is ignored even if animated differs, so its animation doesn't restart. A
    // new button is Undefined, so its first Locked, Unlocked or Finished does play.
    if (newState == _state) return;
    int id = 0;
    switch (newState) {
        case StateEnum::Locked: id = _lockedStateId; break;
        case StateEnum::Unlocked: id = _unlockedStateId; break;
        case StateEnum::Finished: id = _finishedStateId; break;
        default: break;
    }
    // The last argument is the start position as a fraction of the state's length: 0 plays it
    // through, 1 jumps to its final pose.
    if (engine::Animator* animator = _animator.Get()) animator->Play(id, 0, animated ? 0.0f : 1.0f);
    // Stored even without an animator, so State() reports what was last asked for.
    _state = newState;
}

DICHROMA_ENUM(LevelButton::StateEnum, {"Undefined", LevelButton::StateEnum::Undefined},
              {"Locked", LevelButton::StateEnum::Locked}, {"Unlocked", LevelButton::StateEnum::Unlocked},
              {"Finished", LevelButton::StateEnum::Finished})
DICHROMA_COMPONENT(LevelCompleteCircle)
DICHROMA_COMPONENT(LevelCompleteAnimationSoundController)
DICHROMA_COMPONENT(LevelButton)
