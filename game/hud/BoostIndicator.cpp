/*
 * Drives a boost bar from two events and a per-frame update: the start event records the time and
 * duration and enables the component, the finish event merely clears `_shown`, and Update fades
 * the group until it can disable the component again. The enabled flag thus doubles as the dormant
 * state. Derived classes supply the subscriptions and the duration.
 */
#include "game/hud/BoostIndicator.h"

#include <algorithm>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

void BoostIndicator::Describe(engine::TypeInfo<BoostIndicator>& t) {
    t.Field("_speedUpPickupPlayerBoost", &BoostIndicator::_speedUpPickupPlayerBoost)
        .Field("_canvasGroup", &BoostIndicator::_canvasGroup)
        .Field("_slider", &BoostIndicator::_slider)
        .Field("_mainObjects", &BoostIndicator::_mainObjects);
}

void BoostIndicator::Awake() {
    SetEnabled(false);
    ShowMainObjects(false);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = 0.0f;
    if (!_speedUpPickupPlayerBoost) _speedUpPickupPlayerBoost = engine::Object::FindObjectOfType<SpeedUpPickupPlayerBoost>();
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) Subscribe(*boost);
}

void BoostIndicator::OnDestroy() {
    // Keeps the boost controller, which may outlive this bar, from calling a destroyed object.
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) Unsubscribe(*boost);
}

void BoostIndicator::ShowMainObjects(bool show) const {
    for (const engine::Ref<engine::GameObject>& object : _mainObjects)
        if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

void BoostIndicator::OnBoostDidStart() {
    _startTime = engine::Time::timeSinceLevelLoad();
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) _duration = BoostDuration(*boost);
    SetEnabled(true);
    _shown = true;
    ShowMainObjects(true);
}

void BoostIndicator::OnBoostDidFinish() { _shown = false; }

void BoostIndicator::Update() {
    const float now = engine::Time::timeSinceLevelLoad();
    // A boost of no length reads as used up.
    const float used = _duration > 0.0f ? std::clamp((now - _startTime) / _duration, 0.0f, 1.0f) : 1.0f;
    // With a 10 s boost, 4 s after the start `used` is 0.4 and the slider stands at 0.6.
    if (engine::Slider* slider = _slider.Get()) slider->SetValue(1.0f - used);
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    const float target = _shown ? 1.0f : 0.0f;
    // At 60 frames per second the step is about 0.13 of the gap; the cap of 1 keeps a long frame
    // from overshooting the target.
    group->alpha += (target - group->alpha) * std::min(engine::Time::deltaTime() * kFadeSpeed, 1.0f);
    // The easing approaches 0 without landing on it, so a threshold ends the fade. Testing
    // `_shown` keeps a bar that has just begun to fade in, its alpha still near 0, from switching
    // itself off.
    if (group->alpha < kDormantAlpha && !_shown) {
        SetEnabled(false);
        ShowMainObjects(false);
    }
}
