/*
 * Checks the death and finish transitions, which drive the overlay, the camera and the game's time
 * scale and then call back after a span of real time. The shared world supplies the time manager,
 * the tagged main camera with its shake component, the overlay and a counter that the callbacks
 * raise. Step counts stand for real seconds at 60 frames each, however slow the game runs.
 */
#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenOverlay.h"
#include "game/effects/DeathEffect.h"
#include "game/effects/FinishEffect.h"
#include "game/gameplay/Screenshake.h"
#include "game/gameplay/TimeManager.h"

using namespace engine;

namespace {

struct EffectsWorld {
  HeadlessEngine engine;
  TimeManager* time = GameObject::Create("Managers")->AddComponent<TimeManager>();
  GameObject* cameraObject = GameObject::Create("Main Camera");
  Screenshake* shake = nullptr;
  ScreenOverlay* overlay = GameObject::Create("Overlay")->AddComponent<ScreenOverlay>();
  int completions = 0;

  EffectsWorld() {
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    shake = cameraObject->AddComponent<Screenshake>();
  }
};

}  // namespace

TEST(DeathEffect, RunsOnRealTimeAndHandsOverOnce) {
  struct Case {
    bool changeTimeScale;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    EffectsWorld w;
    auto* effect = GameObject::Create("DeathEffect")->AddComponent<DeathEffect>();
    effect->_overlayImage = w.overlay;
    w.engine.Step(1);
    effect->Present(0.6f, c.changeTimeScale, [&w] { ++w.completions; });
    EXPECT_EQ(w.shake->enabled(), c.changeTimeScale) << "the camera shakes only with the time-scale change";
    // The band around 0.5 is wide, so the fade need not be linear to pass.
    w.engine.Step(18);  // 0.3 s of real time: half way
    EXPECT_GT(w.overlay->color.a, 0.3f);
    EXPECT_LT(w.overlay->color.a, 0.7f);
    if (c.changeTimeScale)
      EXPECT_LT(w.time->GameTimeScale(), 1.0f) << "slow motion follows the curve";
    else
      EXPECT_EQ(w.time->GameTimeScale(), 1.0f) << "the time scale is left alone";
    EXPECT_EQ(w.completions, 0);
    // 18 + 30 = 48 frames make 0.8 s.
    w.engine.Step(30);  // past 0.6 s of real time, however slow the game runs
    EXPECT_EQ(w.completions, 1);
    EXPECT_EQ(w.time->GameTimeScale(), 1.0f);
    EXPECT_EQ(w.overlay->color.a, 1.0f) << "the screen stays dark until the next scene";
    // Another half second shows that the callback does not fire again.
    w.engine.Step(30);
    EXPECT_EQ(w.completions, 1);
  }
}

TEST(FinishEffect, EndsAfterItsDurationOfRealTimeDespiteTheSlowMotion) {
  EffectsWorld w;
  auto* effect = GameObject::Create("FinishEffect")->AddComponent<FinishEffect>();
  effect->_overlayImage = w.overlay;
  // At this speed the 122 frames stepped below are about 2.03 s of real time but only 0.2 s of
  // game time, so an effect timed by the game clock would not finish.
  effect->_timeCurve = AnimationCurve::Constant(0, 1, 0.1f);  // a tenth of normal speed throughout
  Camera* camera = w.cameraObject->GetComponent<Camera>();
  camera->fieldOfView = 80;
  w.engine.Step(1);
  effect->Present([&w] { ++w.completions; });
  w.engine.Step(60);  // 1 s of real time
  EXPECT_EQ(w.completions, 0);
  EXPECT_NEAR(Time::timeScale(), 0.1f, 1e-4f);
  EXPECT_LT(camera->fieldOfView, 80.0f) << "the camera zooms in";
  w.engine.Step(62);  // just past 2 s of real time
  EXPECT_EQ(w.completions, 1);
  EXPECT_EQ(w.overlay->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(w.time->GameTimeScale(), 1.0f);
}
