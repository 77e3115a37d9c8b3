/*
 * Ties the level run, the level-complete screen and the menu widgets to screen recording. The
 * manager remembers the last thumbnail and announces it, while GameScreenRecording and its stopper
 * find their run or screen at startup and subscribe to its events. The menu and face camera
 * controllers turn recording callbacks into changes of sprites, checkmarks and button state.
 * Widget references are tested before use, so an unset one makes its step do nothing. The menu's
 * Awake must come before its recording callbacks, because it reads the sprites they restore.
 */
#include "game/recording/ReplayRecordingManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "game/core/LocalSettings.h"
#include "game/gameplay/GameplayManager.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/LevelCompleteSetup.h"

void ReplayRecordingManager::Describe(engine::TypeInfo<ReplayRecordingManager>& t) { (void)t; }

void ReplayRecordingManager::HandleThumbnailTextureReady(const std::string& texture, bool /*portrait*/) {
  // Both fields are written before the event goes out, so a listener that asks the manager already
  // finds the new thumbnail.
  _lastThumbnailTexture = texture;
  _thumbnailWasTaken = true;
  NewRecordingTextureReadyEvent.Raise(texture);
}

namespace QXiOSKit {
void QXReplayKitManager::Describe(engine::TypeInfo<QXReplayKitManager>& t) { (void)t; }
void QXReplayKitManager::StartRecordingHandler(const std::string& errorJSON) { engine::Log::Info(errorJSON); }
void SimpleSharing::ShareScreenshot(const std::string& /*message*/, const std::string& /*sharedURL*/) {}
}  // namespace QXiOSKit

void GameScreenRecording::Describe(engine::TypeInfo<GameScreenRecording>& t) {
  t.Field("_gameplayManager", &GameScreenRecording::_gameplayManager);
}

void GameScreenRecording::Start() {
  ReplayRecordingManager* recorder = ReplayRecordingManager::Instance();
  // A run set in the field wins; the search is made only when that field gives none.
  GameplayManager* run = _gameplayManager.Get();
  if (!run) run = engine::Object::FindObjectOfType<GameplayManager>();
  // The null tests come before the calls that use the pointers. If one condition fails, nothing is
  // subscribed, and turning ScreenRecording on afterwards does not by itself make up for it.
  if (recorder && recorder->IsReadyForRecording() && LocalSettings::ScreenRecording() && run && !run->IsTutorial()) {
    engine::Ref<GameScreenRecording> self(this);
    // The listener holds a Ref and looks the object up on each call, so a state change after its
    // destruction finds null instead of a dangling pointer.
    run->GameStateDidChangeEvent.Add([self](GameplayManager::GameStateEnum s) {
      if (GameScreenRecording* me = self.Get()) me->GameStateDidChange(static_cast<int>(s));
    });
    _handlingGameplayManagerStateChanges = true;
  }
}

void GameScreenRecording::OnDestroy() {
  // A subscription is only ever made by a platform edition; the event skips destroyed listeners.
  _handlingGameplayManagerStateChanges = false;
}

void GameScreenRecording::GameStateDidChange(int /*state*/) {}

void GameScreenRecordingStopper::Describe(engine::TypeInfo<GameScreenRecordingStopper>& t) {
  t.Field("_levelCompleteController", &GameScreenRecordingStopper::_levelCompleteController);
}

void GameScreenRecordingStopper::Awake() {
  LevelCompleteController* screen = _levelCompleteController.Get();
  // If the search finds no screen either, Awake ends without a subscription and makes no further
  // attempt.
  if (!screen) screen = engine::Object::FindObjectOfType<LevelCompleteController>();
  if (screen)
    screen->LevelCompleteControllerWillShowReplayThumbnailIfAvailableEvent.Add(
        this, &GameScreenRecordingStopper::WillShowReplayThumbnail);
}

void ReplayThumbnailImage::Describe(engine::TypeInfo<ReplayThumbnailImage>& t) {
  t.Field("_image", &ReplayThumbnailImage::_image).Field("_thumbnails", &ReplayThumbnailImage::_thumbnails);
}

void ReplayThumbnailImage::Start() {
  const int world = LevelCompleteSetup::WorldNum();
  // World numbers index the list from 0: with four thumbnails, 0 to 3 pick one, while -1 or 4
  // leaves the image's own texture in place.
  if (engine::UIImage* image = _image.Get())
    if (world >= 0 && world < static_cast<int>(_thumbnails.size())) image->texture = _thumbnails[world];
}

void ReplayThumbnailMaker::Describe(engine::TypeInfo<ReplayThumbnailMaker>& t) { (void)t; }
void ReplayImage::Describe(engine::TypeInfo<ReplayImage>& t) { (void)t; }
void ScreenRecordingToggleController::Describe(engine::TypeInfo<ScreenRecordingToggleController>& t) {
  t.Field("_screenRecordingToggle", &ScreenRecordingToggleController::_screenRecordingToggle);
}

void EveryplayMenuController::Describe(engine::TypeInfo<EveryplayMenuController>& t) {
  t.Field("_animator", &EveryplayMenuController::_animator)
      .Field("_faceCamButton", &EveryplayMenuController::_faceCamButton)
      .Field("_faceCamButtonImage", &EveryplayMenuController::_faceCamButtonImage)
      .Field("_recordingButton", &EveryplayMenuController::_recordingButton)
      .Field("_recordingButtonImage", &EveryplayMenuController::_recordingButtonImage)
      .Field("_faceCamOnSprite", &EveryplayMenuController::_faceCamOnSprite)
      .Field("_recordingOnSprite", &EveryplayMenuController::_recordingOnSprite)
      .Field("_shouldStartFaceCamRecording", &EveryplayMenuController::_shouldStartFaceCamRecording)
      .Method("ShowMenu", &EveryplayMenuController::ShowMenu)
      .Method("HideMenu", &EveryplayMenuController::HideMenu)
      .Method("CloseButtonPressed", &EveryplayMenuController::CloseButtonPressed)
      .Method("EveryplayVideosButtonPressed", &EveryplayMenuController::EveryplayVideosButtonPressed)
      .Method("FaceCamButtonPressed", &EveryplayMenuController::FaceCamButtonPressed)
      .Method("RecordingButtonPressed", &EveryplayMenuController::RecordingButtonPressed)
      .Method("ShareButtonPressed", &EveryplayMenuController::ShareButtonPressed);
}

void EveryplayMenuController::Awake() {
  // The off sprites are the textures the button images carry at this point, unlike the on sprites,
  // which are described fields. Read after a Started method had run, they would be the on sprites,
  // and the Stopped methods could no longer restore the off look.
  if (engine::UIImage* image = _recordingButtonImage.Get()) _recordingOffSprite = image->texture;
  if (engine::UIImage* image = _faceCamButtonImage.Get()) _faceCamOffSprite = image->texture;
}
void EveryplayMenuController::ShowMenu() {
  // ShowMenu and HideMenu write the same animator flag, so the last call decides and repeating one
  // leaves the flag as it is.
  if (engine::Animator* a = _animator.Get()) a->SetBool("Show", true);
}
void EveryplayMenuController::HideMenu() {
  if (engine::Animator* a = _animator.Get()) a->SetBool("Show", false);
}
void EveryplayMenuController::RecordingStarted() {
  // Shows that a recording has started but starts none itself; the picture stays until
  // RecordingStopped puts the other one back.
  if (engine::UIImage* image = _recordingButtonImage.Get()) image->texture = _recordingOnSprite;
}
void EveryplayMenuController::RecordingStopped() {
  if (engine::UIImage* image = _recordingButtonImage.Get()) image->texture = _recordingOffSprite;
}
void EveryplayMenuController::ReadyForRecording(bool ready) {
  // The sprite is left alone, so a button disabled during a recording goes on showing the on
  // sprite until RecordingStopped.
  if (engine::Button* button = _recordingButton.Get()) button->interactable = ready;
}
void EveryplayMenuController::FaceCamRecordingStarted() {
  if (engine::UIImage* image = _faceCamButtonImage.Get()) image->texture = _faceCamOnSprite;
}
void EveryplayMenuController::FaceCamRecordingStopped() {
  // Restores the texture read from the face camera image, not the recording button's, so the two
  // indicators can be on or off independently.
  if (engine::UIImage* image = _faceCamButtonImage.Get()) image->texture = _faceCamOffSprite;
}

void FaceCamButtonController::Describe(engine::TypeInfo<FaceCamButtonController>& t) {
  t.Field("_faceCamCheckmarkImage", &FaceCamButtonController::_faceCamCheckmarkImage)
      .Field("_faceCamButton", &FaceCamButtonController::_faceCamButton)
      .Method("FaceCamButtonPressed", &FaceCamButtonController::FaceCamButtonPressed);
}
void FaceCamButtonController::FaceCamRecordingStarted() {
  // Unlike the menu's buttons, this one shows its state by enabling and disabling a checkmark
  // image, so no off sprite has to be remembered.
  if (engine::UIImage* image = _faceCamCheckmarkImage.Get()) image->SetEnabled(true);
}
void FaceCamButtonController::FaceCamRecordingStopped() {
  if (engine::UIImage* image = _faceCamCheckmarkImage.Get()) image->SetEnabled(false);
}

DICHROMA_COMPONENT(ReplayRecordingManager)
DICHROMA_COMPONENT(QXiOSKit::QXReplayKitManager)
DICHROMA_COMPONENT(GameScreenRecording)
DICHROMA_COMPONENT(GameScreenRecordingStopper)
DICHROMA_COMPONENT(ReplayThumbnailImage)
DICHROMA_COMPONENT(ReplayThumbnailMaker)
DICHROMA_COMPONENT(ReplayImage)
DICHROMA_COMPONENT(ScreenRecordingToggleController)
DICHROMA_COMPONENT(EveryplayMenuController)
DICHROMA_COMPONENT(FaceCamButtonController)
