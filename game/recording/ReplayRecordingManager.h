#pragma once
// Screen recording and sharing. No recorder or share sheet is linked in this edition and the
// recording setting reads as off: recording never starts, the recording menu's buttons do nothing
// and the level complete screen shows a fixed picture per world in place of a recorded thumbnail.
// The pieces keep the calls a platform edition connects:
//
//   ReplayRecordingManager   (created ahead of use by the intro) the recorder's handlers:
//       HandleReadyForRecording(enabled) HandleRecordingStarted() HandleThumbnailTextureReady(pic, portrait)
//       LastThumbnailTexture() is the picture only after a thumbnail was taken ("" otherwise)
//   QXiOSKit::QXReplayKitManager   start / stop the platform recorder (no effect)
//   QXiOSKit::SimpleSharing::ShareScreenshot(message, url)   the share sheet (no effect)
// Pictures are texture names under content/textures.
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "game/core/PersistentSingleton.h"

namespace engine {
template <class T> class TypeInfo;
class UIImage;
class Button;
class Toggle;
class Animator;
}
class GameplayManager;
class LevelCompleteController;

class ReplayRecordingManager : public PersistentSingleton<ReplayRecordingManager> {
 public:
  static constexpr int kThumbnailWidth = 320;  // pixels
  static void Describe(engine::TypeInfo<ReplayRecordingManager>& t);

  engine::Event<void(const std::string&)> NewRecordingTextureReadyEvent;

  void HandleReadyForRecording(bool enabled) { _readyForRecording = enabled; }
  void HandleRecordingStarted() { _thumbnailWasTaken = false; }
  void HandleThumbnailTextureReady(const std::string& texture, bool portrait);

  bool IsReadyForRecording() const { return _readyForRecording; }
  bool IsRecordingSupported() const { return _isRecordingSupported; }
  std::string LastThumbnailTexture() const { return _thumbnailWasTaken ? _lastThumbnailTexture : std::string(); }

 private:
  bool _readyForRecording = false;
  bool _isRecordingSupported = false;
  std::string _lastThumbnailTexture;
  bool _thumbnailWasTaken = false;
};

namespace QXiOSKit {

class QXReplayKitManager : public PersistentSingleton<QXReplayKitManager> {
 public:
  static void Describe(engine::TypeInfo<QXReplayKitManager>& t);
  void StartRecordingWithMicrophone() {}
  void StartRecording() {}
  void StopRecordingAndPresentPreviewController() {}
  void StopRecordingAndDiscardIt() {}
  void StartRecordingHandler(const std::string& errorJSON);
};

struct SimpleSharing {
  static void ShareScreenshot(const std::string& message, const std::string& sharedURL = "");
};

}  // namespace QXiOSKit

// Game scene: would follow the level run to start and stop recording. Subscribes only when the
// recorder is ready, the setting is on and the level is no tutorial: never in this edition.
class GameScreenRecording : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<GameScreenRecording>& t);
  void Start() override;
  void OnDestroy() override;

 private:
  void GameStateDidChange(int state);
  engine::Ref<GameplayManager> _gameplayManager;
  bool _handlingGameplayManagerStateChanges = false;
};

// Level complete scene: where a platform edition stops the recording before the thumbnail shows.
class GameScreenRecordingStopper : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<GameScreenRecordingStopper>& t);
  void Awake() override;

 private:
  void WillShowReplayThumbnail() {}
  engine::Ref<LevelCompleteController> _levelCompleteController;
};

// Shows the finished level's world picture (one texture per world).
class ReplayThumbnailImage : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ReplayThumbnailImage>& t);
  void Start() override;

 private:
  engine::Ref<engine::UIImage> _image;
  std::vector<std::string> _thumbnails;
};

class ReplayThumbnailMaker : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ReplayThumbnailMaker>& t);
  engine::Sequence MakeThumbnail() { co_return; }
};

class ReplayImage : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ReplayImage>& t);
};

class ScreenRecordingToggleController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ScreenRecordingToggleController>& t);

 private:
  engine::Ref<engine::Toggle> _screenRecordingToggle;
};

// The recording menu.
class EveryplayMenuController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<EveryplayMenuController>& t);
  void Awake() override;
  void ShowMenu();
  void HideMenu();
  void CloseButtonPressed() { HideMenu(); }
  void RecordingStarted();
  void RecordingStopped();
  void ReadyForRecording(bool ready);
  void FaceCamRecordingStarted();
  void FaceCamRecordingStopped();
  void FaceCamPermissionAnswered(bool /*granted*/) {}
  void EveryplayVideosButtonPressed() {}
  void FaceCamButtonPressed() {}
  void RecordingButtonPressed() {}
  void ShareButtonPressed() {}

 private:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Button> _faceCamButton;
  engine::Ref<engine::UIImage> _faceCamButtonImage;
  engine::Ref<engine::Button> _recordingButton;
  engine::Ref<engine::UIImage> _recordingButtonImage;
  std::string _faceCamOnSprite;
  std::string _recordingOnSprite;
  bool _shouldStartFaceCamRecording = false;
  std::string _recordingOffSprite;
  std::string _faceCamOffSprite;
};

class FaceCamButtonController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<FaceCamButtonController>& t);
  void FaceCamRecordingStarted();
  void FaceCamRecordingStopped();
  void FaceCamButtonPressed() {}
  void FaceCamPermissionAnswered(bool /*granted*/) {}

 private:
  engine::Ref<engine::UIImage> _faceCamCheckmarkImage;
  engine::Ref<engine::Button> _faceCamButton;
  bool _shouldStartFaceCamRecording = false;
};
