#pragma once
// DeathEffect: darkens the screen when a run ends by death or by leaving, optionally with slow
// motion and a camera shake, then hands over through its completion. Runs on real time, so the
// slow motion it sets does not stretch it. The overlay stays opaque after the completion, until the
// next scene has loaded.
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "engine/render/ScreenOverlay.h"
#include "game/gameplay/LevelRunDeathEffect.h"

namespace engine {
template <class T>
class TypeInfo;
}
class TimeManager;
class Screenshake;

class DeathEffect : public LevelRunDeathEffect {
 public:
  static void Describe(engine::TypeInfo<DeathEffect>& t);
  void Present(float duration, bool changeTimeScale, std::function<void()> completion) override;
  void Awake() override;

  engine::Ref<engine::ScreenOverlay> _overlayImage;
  engine::Ref<engine::GameObject> _overlayCanvasGO;
  engine::AnimationCurve _timeCurve = engine::AnimationCurve::EaseInOut(0, 1, 1, 0.15f);  // into slow motion
  engine::AnimationCurve _overlayImageCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

 private:
  engine::Sequence Run(float duration, bool changeTimeScale, std::function<void()> completion);
  engine::Ref<TimeManager> _timeManager;
  engine::Ref<Screenshake> _mainCameraScreenshake;
};
