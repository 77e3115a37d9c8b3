/*
 * Fades an overlay to black over a given real time and can bend the game time scale along the way.
 * Present shows the canvas and starts Run as a named sequence; Run samples both curves at the same
 * progress value, then resets game time and calls the completion. Awake has to come first, as it
 * finds the time manager and the camera shake; when either is absent, only its part is left out.
 */
#include "game/effects/DeathEffect.h"

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/Screenshake.h"
#include "game/gameplay/TimeManager.h"

void DeathEffect::Describe(engine::TypeInfo<DeathEffect>& t) {
  t.Field("_overlayImage", &DeathEffect::_overlayImage)
      .Field("_overlayCanvasGO", &DeathEffect::_overlayCanvasGO)
      .Field("_timeCurve", &DeathEffect::_timeCurve)
      .Field("_overlayImageCurve", &DeathEffect::_overlayImageCurve);
}

DICHROMA_COMPONENT(DeathEffect)

void DeathEffect::Awake() {
  _timeManager = TimeManager::Instance();
  // The main camera's shake, as the game scene's parts record names it; a game scene built
  // without one (tests, tools) falls back to the shake on the camera tagged as main.
  if (MainGameParts* parts = MainGameParts::Instance()) _mainCameraScreenshake = parts->MainCameraScreenshake();
  if (!_mainCameraScreenshake)
    if (engine::Camera* camera = engine::Camera::main()) _mainCameraScreenshake = camera->GetComponent<Screenshake>();
}

void DeathEffect::Present(float duration, bool changeTimeScale, std::function<void()> completion) {
  if (engine::GameObject* canvas = _overlayCanvasGO.Get()) canvas->SetActive(true);
  if (engine::ScreenOverlay* overlay = _overlayImage.Get()) overlay->color = engine::Color{0, 0, 0, 0};
  // Ends a fade still in progress under this name, so that two runs do not write the overlay and
  // the time scale in turns.
  StopSequence("DeathEffect");
  StartSequence(Run(duration, changeTimeScale, std::move(completion)), "DeathEffect");
}

engine::Sequence DeathEffect::Run(float duration, bool changeTimeScale, std::function<void()> completion) {
  if (changeTimeScale)
    if (Screenshake* shake = _mainCameraScreenshake.Get()) shake->Shake(0.2f, 0.08f, 75);
  float elapsed = 0;
  // Progress stays below 1 inside the loop, so full black is set after it. A duration of 0 or less
  // skips the loop, and with it the division.
  while (elapsed < duration) {
    const float p = elapsed / duration;
    if (engine::ScreenOverlay* overlay = _overlayImage.Get())
      overlay->color = engine::Color{0, 0, 0, _overlayImageCurve.Evaluate(p)};
    if (changeTimeScale)
      if (TimeManager* time = _timeManager.Get()) time->SetGameTimeScale(_timeCurve.Evaluate(p));
    co_await engine::EndOfFrame{};
    elapsed += engine::Time::unscaledDeltaTime();
  }
  // Done whether or not changeTimeScale was set, so either kind of fade ends with game time reset.
  if (TimeManager* time = _timeManager.Get()) time->ResetGameTimeScale();
  if (engine::ScreenOverlay* overlay = _overlayImage.Get()) overlay->color = engine::Color{0, 0, 0, 1};
  // Lets a frame end with the overlay at full black before the completion runs.
  co_await engine::EndOfFrame{};
  if (completion) completion();
}
