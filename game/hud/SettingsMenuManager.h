#pragma once
// SettingsMenuManager: the settings screen ("SettingsNS"): music and sound on/off and volume, the
// flipped controls, the reset of all progress behind a confirmation dialog, and the credits,
// language and help screens. The controls write the local settings at once (their controllers,
// SettingsControllers.h); leaving the screen is what saves them.
//
//   Start()                        the menu move sound; selects `_firstSelected`
//   BackButtonPressed()            nothing while a scene transition is pending; with the dialog
//                                  open: the dialog's cancel (which leaves by itself); else trigger
//                                  "MoveDown", the move sound, the transition to "MainMenu", then
//                                  the save
//   CreditsButtonPressed(), LanguageButtonPressed(), HelpButtonPressed()
//                                  save first, then "MoveDown", the move sound and the transition
//                                  to "Credits", "SelectLanguage" or "HelpAlternative"
//   ResetProgressButtonPressed()   opens the dialog: bool "ShowResetDialogue", the dialog's cancel
//                                  button selected, the screen's buttons locked
//   ResetDialogueButtonPressed(reset)
//                                  true: the progress is reset, then the achievements; either
//                                  answer closes the dialog (reset button selected again) and then
//                                  goes back to the main menu
//   ControlsButtonPressed()        the log line "Show Controls apples"; MoreGamesButtonPressed()
//                                  nothing (neither is shown in this edition)
//   OnCancel / Escape, pad B with nothing selected: back
// Transitions last at least kTransitionDuration game seconds.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
template <class T> class TypeInfo;
}

class SettingsMenuManager : public engine::Behaviour, public engine::ICancelHandler {
public:
    static constexpr const char* kMoveDownTrigger = "MoveDown";
    static constexpr const char* kShowResetDialogueParameter = "ShowResetDialogue";
    static constexpr float kTransitionDuration = 0.4f;  // game seconds

    static void Describe(engine::TypeInfo<SettingsMenuManager>& t);

    bool ReceivesFrameCalls() const override { return true; }
    void Start() override;
    void Update() override;
    void OnCancel(engine::BaseEventData& e) override;

    void BackButtonPressed();
    void ResetProgressButtonPressed();
    void ResetDialogueButtonPressed(bool reset);
    void CreditsButtonPressed();
    void LanguageButtonPressed();
    void HelpButtonPressed();
    void ControlsButtonPressed();
    void MoreGamesButtonPressed();

    bool ResetDialogIsShown() const { return _resetDialogIsShown; }

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Button> _resetDialogCancelButton;
    engine::Ref<engine::Button> _resetButton;
    engine::Ref<engine::CanvasGroup> _buttonsCanvasGroup;
    bool _resetDialogIsShown = false;
    bool _shouldStartFaceCamRecording = false;
    // The dialog's root, shown while the dialog is (its fade is the animator's), and the control
    // selected when the screen shows.
    engine::Ref<engine::GameObject> _resetDialog;
    engine::Ref<engine::GameObject> _firstSelected;

private:
    void LeaveTo(const char* sceneName);
    void SetResetDialogShown(bool shown);
};
