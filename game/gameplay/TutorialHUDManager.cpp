/*
 * Drives the tutorial panel through an animator bool, the active control picture through animator
 * triggers, and a fading text. The control calls name their trigger for unflipped controls;
 * FireControls reads the player's flip setting, maps the name through TriggerFor and fires the
 * result. Start may replace the active picture, so control calls made before it can reach a
 * different one. Empty references are skipped.
 */
#include "game/gameplay/TutorialHUDManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "game/hud/HUDFadeText.h"
#include "game/input/GeneralInput.h"

void TutorialHUDManager::Describe(engine::TypeInfo<TutorialHUDManager>& t) {
    t.Field("_animator", &TutorialHUDManager::_animator)
        .Field("_touchControls", &TutorialHUDManager::_touchControls)
        .Field("_tvRemoteControls", &TutorialHUDManager::_tvRemoteControls)
        .Field("_gamepadControls", &TutorialHUDManager::_gamepadControls)
        .Field("_consoleControls", &TutorialHUDManager::_consoleControls)
        .Field("_tutorialFadeText", &TutorialHUDManager::_tutorialFadeText)
        .Field("_showControls", &TutorialHUDManager::_showControls)
        .Field("_activeControls", &TutorialHUDManager::_activeControls)
        .Method("Show", &TutorialHUDManager::Show)
        .Method("Hide", &TutorialHUDManager::Hide);
}

DICHROMA_COMPONENT(TutorialHUDManager)

engine::Animator* TutorialHUDManager::ActiveControls() const { return _activeControls.Get(); }

// The panel shows from the start; the pause hides it and shows it again.
void TutorialHUDManager::Awake() {
    Show();
    if (HUDFadeText* fade = _tutorialFadeText.Get()) fade->ReserveText(kTextCapacity);
}

void TutorialHUDManager::Start() {
    if (!_showControls) return;
    // This overrides the scene's `_activeControls` even when the gamepad field is empty; triggers
    // then reach no picture.
    _activeControls = _gamepadControls;
    if (engine::Animator* pad = _activeControls.Get()) pad->gameObject().SetActive(true);
}

void TutorialHUDManager::PresentText(std::string_view text) {
    if (HUDFadeText* fade = _tutorialFadeText.Get()) fade->PresentText(text);
}

void TutorialHUDManager::Show() {
    if (engine::Animator* panel = _animator.Get()) panel->SetBool(kShowParameter, true);
}

void TutorialHUDManager::Hide() {
    if (engine::Animator* panel = _animator.Get()) panel->SetBool(kShowParameter, false);
}

// Accepts only the unflipped names in the table's first column. For example, "RightHold" with
// flipped controls gives "LeftHold", whereas passing "LeftHold" itself matches no row and gives
// "Idle". The returned pointers are string literals, so they can be kept, as `_lastTrigger` does.
const char* TutorialHUDManager::TriggerFor(std::string_view trigger, bool flipped) {
    struct Mirror {
        const char* plain;
        const char* flipped;
    };
    static constexpr Mirror kMirrors[] = {
        {"Idle", "Idle"},
        {"RightTap", "LeftTap"},
        {"LeftTap", "RightTap"},
        {"RightHold", "LeftHold"},
        {"RightAndLeft", "LeftAndRight"},
    };
    for (const Mirror& m : kMirrors)
        if (trigger == m.plain) return flipped ? m.flipped : m.plain;
    return "Idle";
}

void TutorialHUDManager::FireControls(const char* unflippedTrigger) {
    // The flip setting is read at each call, so a later change affects the next trigger, not the
    // picture already shown. The name is recorded even when there is no picture.
    _lastTrigger = TriggerFor(unflippedTrigger, GeneralInput::FlipControls());
    if (engine::Animator* picture = _activeControls.Get()) picture->SetTrigger(_lastTrigger);
}

void TutorialHUDManager::ShowIdleTutorialControls() { FireControls("Idle"); }
void TutorialHUDManager::ShowRightTapTutorialControls() { FireControls("RightTap"); }
void TutorialHUDManager::ShowLeftTapTutorialControls() { FireControls("LeftTap"); }
void TutorialHUDManager::ShowRightHoldTutorialControls() { FireControls("RightHold"); }
void TutorialHUDManager::ShowJumpAndSwitchTutorialControls() { FireControls("RightAndLeft"); }
