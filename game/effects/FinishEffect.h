#pragma once
// FinishEffect: the finish of a level: slow motion, the camera zooming and rolling, the finish marker
// changing size, and a fade to white; then the completion (the level complete screen). Lasts
// `_duration` seconds of real time whatever the game time scale does meanwhile.
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "engine/render/ScreenOverlay.h"
#include "game/gameplay/LevelRunFinishEffect.h"

namespace engine {
template <class T>
class TypeInfo;
class Camera;
}  // namespace engine
class TimeManager;
class GameCameraFollow;

class FinishEffect : public LevelRunFinishEffect {
 public:
  static void Describe(engine::TypeInfo<FinishEffect>& t);
  void Present(std::function<void()> completion) override;
  void Awake() override;
  void Start() override;

  engine::Ref<engine::ScreenOverlay> _overlayImage;
  engine::Ref<engine::GameObject> _overlayCanvasGO;
  engine::AnimationCurve _timeCurve = engine::AnimationCurve::EaseInOut(0, 0.3f, 1, 0.1f);
  engine::AnimationCurve _overlayImageCurve = engine::AnimationCurve::EaseInOut(0.5f, 0, 1, 1);
  engine::AnimationCurve _cameraZoomCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0.7f);
  engine::AnimationCurve _levelFinishSizeCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 1.6f);
  engine::AnimationCurve _rotationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 0.05f);
  float _duration = 2;

 private:
  engine::Sequence Run(std::function<void()> completion);
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<GameCameraFollow> _gameCameraFollow;
  engine::Ref<engine::Transform> _levelFinish;
  engine::Ref<TimeManager> _timeManager;
};
