/*
 * Plays a timed sequence in which curves sampled at one progress value drive the overlay, the game
 * time scale, the camera and the finish marker together. Start gathers the camera, follow and
 * marker references, so it has to run before Present for those parts to take effect. Run resets
 * the time scale at the end, but leaves the camera and the marker at their last values.
 */
#include "game/effects/FinishEffect.h"

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/TimeManager.h"

void FinishEffect::Describe(engine::TypeInfo<FinishEffect>& t) {
  t.Field("_overlayImage", &FinishEffect::_overlayImage)
      .Field("_overlayCanvasGO", &FinishEffect::_overlayCanvasGO)
      .Field("_timeCurve", &FinishEffect::_timeCurve)
      .Field("_overlayImageCurve", &FinishEffect::_overlayImageCurve)
      .Field("_cameraZoomCurve", &FinishEffect::_cameraZoomCurve)
      .Field("_levelFinishSizeCurve", &FinishEffect::_levelFinishSizeCurve)
      .Field("_rotationCurve", &FinishEffect::_rotationCurve)
      .Field("_duration", &FinishEffect::_duration);
}

DICHROMA_COMPONENT(FinishEffect)

void FinishEffect::Awake() { _timeManager = TimeManager::Instance(); }

void FinishEffect::Start() {
  if (MainGameParts* parts = MainGameParts::Instance()) {
    _gameCameraFollow = parts->GameCameraFollow();
    _mainCamera = parts->MainCamera();
  }
  if (!_mainCamera) _mainCamera = engine::Camera::main();  // a game scene without the record's camera
  if (EnvironmentManager* environment = EnvironmentManager::Instance())
    if (LevelFinish* finish = environment->LevelFinish()) _levelFinish = &finish->transform();
}

void FinishEffect::Present(std::function<void()> completion) {
  if (engine::GameObject* canvas = _overlayCanvasGO.Get()) canvas->SetActive(true);
  // A second Present replaces the run in progress, and the new run takes the view and marker size
  // as it finds them for its starting values.
  StopSequence("FinishEffect");
  StartSequence(Run(std::move(completion)), "FinishEffect");
}

engine::Sequence FinishEffect::Run(std::function<void()> completion) {
  float elapsed = 0;
  // Taken once, before the loop: multiplying the current value in each frame would compound the
  // zoom. From 60 the default curve leads towards 60 * 0.7 = 42.
  const float fov = _mainCamera ? _mainCamera->fieldOfView : 60;
  const engine::Vector3 scale = _levelFinish ? _levelFinish->localScale() : engine::Vector3{1, 1, 1};
  if (GameCameraFollow* follow = _gameCameraFollow.Get()) {
    follow->SetOffset(engine::Vector3{-0.3f, 0, -1.3f});
    follow->ResetCameraPos();
  }
  // Progress stays below 1 in here, and a duration of 0 or less goes straight to the end state
  // without dividing.
  while (elapsed < _duration) {
    const float p = elapsed / _duration;
    if (engine::ScreenOverlay* overlay = _overlayImage.Get())
      overlay->color = engine::Color{1, 1, 1, _overlayImageCurve.Evaluate(p)};
    if (TimeManager* time = _timeManager.Get()) time->SetGameTimeScale(_timeCurve.Evaluate(p));
    if (engine::Camera* camera = _mainCamera.Get()) {
      camera->fieldOfView = fov * _cameraZoomCurve.Evaluate(p);
      // The default curve ends at 0.05, a roll of 18 degrees about z; the other two angles are set
      // to 0 in each frame.
      camera->transform().SetLocalEulerAngles(engine::Vector3{0, 0, _rotationCurve.Evaluate(p) * 360});
    }
    if (engine::Transform* marker = _levelFinish.Get()) {
      const float k = _levelFinishSizeCurve.Evaluate(p);
      // Works from the saved scale for the same reason as the zoom: an x of 2 grows towards 3.2
      // with the default curve.
      marker->SetLocalScale(engine::Vector3{scale.x * k, scale.y * k, 1});
    }
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::EndOfFrame{};
  }
  if (TimeManager* time = _timeManager.Get()) time->ResetGameTimeScale();
  // The last sampled alpha can fall short of 1, so full white is set here before the completion.
  if (engine::ScreenOverlay* overlay = _overlayImage.Get()) overlay->color = engine::Color{1, 1, 1, 1};
  if (completion) completion();
}
