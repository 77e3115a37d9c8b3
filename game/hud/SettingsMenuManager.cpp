/*
 * Turns the settings screen's button presses into saves, animator cues and scene transitions. Back
 * requests come from the key polled in Update and from the cancel event, and both end in
 * BackButtonPressed, which picks between closing the reset dialog and leaving. The flag
 * _resetDialogIsShown carries that choice: ResetProgressButtonPressed sets it and
 * ResetDialogueButtonPressed clears it before going back. The exits to other scenes share LeaveTo.
 * The referenced objects are optional, and a missing one just skips its own step.
 */
#include "game/hud/SettingsMenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameDataManager.h"
#include "game/hud/AchievementsReset.h"
#include "game/menus/GameScenesManager.h"
#include "game/menus/MenuScreen.h"

void SettingsMenuManager::Describe(engine::TypeInfo<SettingsMenuManager>& t) {
    t.Field("_animator", &SettingsMenuManager::_animator)
        .Field("_resetDialogCancelButton", &SettingsMenuManager::_resetDialogCancelButton)
        .Field("_resetButton", &SettingsMenuManager::_resetButton)
        .Field("_buttonsCanvasGroup", &SettingsMenuManager::_buttonsCanvasGroup)
        .Field("_resetDialogIsShown", &SettingsMenuManager::_resetDialogIsShown)
        .Field("_shouldStartFaceCamRecording", &SettingsMenuManager::_shouldStartFaceCamRecording)
        .Field("_resetDialog", &SettingsMenuManager::_resetDialog)
        .Field("_firstSelected", &SettingsMenuManager::_firstSelected)
        .Method("BackButtonPressed", &SettingsMenuManager::BackButtonPressed)
        .Method("ResetProgressButtonPressed", &SettingsMenuManager::ResetProgressButtonPressed)
        .Method("ResetDialogueButtonPressed", &SettingsMenuManager::ResetDialogueButtonPressed)
        .Method("CreditsButtonPressed", &SettingsMenuManager::CreditsButtonPressed)
        .Method("LanguageButtonPressed", &SettingsMenuManager::LanguageButtonPressed)
        .Method("HelpButtonPressed", &SettingsMenuManager::HelpButtonPressed)
        .Method("ControlsButtonPressed", &SettingsMenuManager::ControlsButtonPressed)
        .Method("MoreGamesButtonPressed", &SettingsMenuManager::MoreGamesButtonPressed);
}

DICHROMA_COMPONENT(SettingsMenuManager)

void SettingsMenuManager::Start() {
    MenuScreen::PlayMenuMove();
    MenuScreen::SelectFirst(_firstSelected.Get());
}

void SettingsMenuManager::Update() {
    if (MenuScreen::BackKeyPressed()) BackButtonPressed();
}

// The event is marked as used before the screen reacts to it.
void SettingsMenuManager::OnCancel(engine::BaseEventData& e) {
    e.Use();
    BackButtonPressed();
}

void SettingsMenuManager::LeaveTo(const char* sceneName) {
    // Without an animator the transition is still requested; only the move-down cue is lost.
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kMoveDownTrigger);
    MenuScreen::PlayMenuMove();
    GameScenesManager::TransitionToScene(sceneName, kTransitionDuration);
}

void SettingsMenuManager::BackButtonPressed() {
    // One press may arrive through both Update and OnCancel; once a transition is pending, the
    // later call stops here.
    if (GameScenesManager::IsInTransition()) return;
    if (_resetDialogIsShown) {
        // This call clears the flag and then calls BackButtonPressed again, which takes the
        // leaving path below. The return keeps the outer call from leaving and saving a second
        // time.
        ResetDialogueButtonPressed(false);
        return;
    }
    LeaveTo(GameScenesManager::kMainMenuSceneName);
    MenuScreen::SaveGameData(GameScenesManager::kSettingsSceneName);
}

void SettingsMenuManager::CreditsButtonPressed() {
    MenuScreen::SaveGameData(GameScenesManager::kSettingsSceneName);
    LeaveTo(GameScenesManager::kCreditsSceneName);
}

void SettingsMenuManager::LanguageButtonPressed() {
    MenuScreen::SaveGameData(GameScenesManager::kSettingsSceneName);
    LeaveTo(GameScenesManager::kSelectLanguageSceneName);
}

void SettingsMenuManager::HelpButtonPressed() {
    MenuScreen::SaveGameData(GameScenesManager::kSettingsSceneName);
    LeaveTo(GameScenesManager::kHelpSceneName);
}

void SettingsMenuManager::SetResetDialogShown(bool shown) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kShowResetDialogueParameter, shown);
    // Only showing activates the dialog here. Hiding changes just the animator parameter, and
    // ResetDialogueButtonPressed deactivates the root itself at its end.
    if (engine::GameObject* dialog = _resetDialog.Get(); dialog != nullptr && shown) dialog->SetActive(true);
}

void SettingsMenuManager::ResetProgressButtonPressed() {
    if (_resetDialogIsShown) return;
    SetResetDialogShown(true);
    // Selection moves to the dialog's cancel button before the buttons behind it are locked, so a
    // confirm press right after opening answers with cancel.
    if (engine::Button* cancel = _resetDialogCancelButton.Get()) cancel->Select();
    _resetDialogIsShown = true;
    if (engine::CanvasGroup* buttons = _buttonsCanvasGroup.Get()) buttons->interactable = false;
}

void SettingsMenuManager::ResetDialogueButtonPressed(bool reset) {
    if (reset) {
        // The achievements are reset even when there is no GameDataManager instance to reset
        // progress on.
        if (GameDataManager* data = GameDataManager::Instance()) data->ResetProgress();
        AchievementsReset::Reset();
    }
    SetResetDialogShown(false);
    if (engine::CanvasGroup* buttons = _buttonsCanvasGroup.Get()) buttons->interactable = true;
    if (engine::Button* resetButton = _resetButton.Get()) resetButton->Select();
    // This must be cleared before BackButtonPressed below. With the flag still set and no
    // transition pending, that method would call this one with false again, and the two would
    // recurse without end.
    _resetDialogIsShown = false;
    if (engine::GameObject* dialog = _resetDialog.Get()) dialog->SetActive(false);
    BackButtonPressed();
}

void SettingsMenuManager::ControlsButtonPressed() { engine::Log::Info("Show Controls apples"); }

void SettingsMenuManager::MoreGamesButtonPressed() {}
