// TutorialHUDManager: the tutorial's part of the HUD: the panel with the tutorial text and the
// animated picture of the control to use. One per game scene (TutorialHUDManager::Instance()).
//
//   PresentText(text)     cross-fades the tutorial text to `text` ("" fades it out)
//   Show() / Hide()       the panel's animator bool "Show" (the pause hides the panel, resuming
//                         shows it again)
//   ShowIdleTutorialControls()            trigger "Idle" on the active control picture
//   ShowRightTapTutorialControls()        "RightTap"       ("LeftTap" with flipped controls)
//   ShowLeftTapTutorialControls()         "LeftTap"        ("RightTap")
//   ShowRightHoldTutorialControls()       "RightHold"      ("LeftHold")
//   ShowJumpAndSwitchTutorialControls()   "RightAndLeft"   ("LeftAndRight")
// Right is the jump control's side and left the switch control's (the halves of a touch screen);
// flipped controls (LocalSettings::FlipControls, read through GeneralInput) swap them, so the
// picture always points at the control that does the job.
//
// At its first frame, when `_showControls` is set, the gamepad picture becomes the active one and
// its object is activated; otherwise the active picture is `_activeControls` as set in the scene.
//
// Fields (scene data): `_animator` (the panel's, bool "Show"), `_touchControls`,
// `_tvRemoteControls`, `_gamepadControls`, `_consoleControls` (control-picture animators),
// `_tutorialFadeText` (a HUDFadeText), `_showControls`, `_activeControls`.
#pragma once

#include <string_view>

#include "engine/base/Object.h"
#include "game/core/Singleton.h"

namespace engine {
template <class T> class TypeInfo;
class Animator;
}

class HUDFadeText;

class TutorialHUDManager : public Singleton<TutorialHUDManager> {
public:
    static constexpr const char* kShowParameter = "Show";
    // Bytes of tutorial text kept ready, so showing a text during play allocates nothing.
    static constexpr size_t kTextCapacity = 512;

    static void Describe(engine::TypeInfo<TutorialHUDManager>& t);
    bool ReceivesFrameCalls() const override { return false; }

    void Awake() override;
    void Start() override;

    void PresentText(std::string_view text);
    void Show();
    void Hide();
    void ShowIdleTutorialControls();
    void ShowRightTapTutorialControls();
    void ShowLeftTapTutorialControls();
    void ShowRightHoldTutorialControls();
    void ShowJumpAndSwitchTutorialControls();

    // The trigger a Show...TutorialControls operation fires, for the flip state given.
    static const char* TriggerFor(std::string_view unflippedTrigger, bool flipped);

    engine::Animator* ActiveControls() const;
    // The last trigger fired on the control picture ("" before the first).
    std::string_view lastControlsTrigger() const { return _lastTrigger; }

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _touchControls;
    engine::Ref<engine::Animator> _tvRemoteControls;
    engine::Ref<engine::Animator> _gamepadControls;
    engine::Ref<engine::Animator> _consoleControls;
    engine::Ref<HUDFadeText> _tutorialFadeText;
    bool _showControls = false;
    engine::Ref<engine::Animator> _activeControls;

private:
    void FireControls(const char* unflippedTrigger);
    const char* _lastTrigger = "";
};
