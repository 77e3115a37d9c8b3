#pragma once
// BoostIndicator: the shared logic of the HUD's timed-boost bars (SkateIndicator,
// SlowMotionIndicator): a bar that empties over the boost's duration and fades in and out.
//
// At creation the indicator goes dormant (no per-frame work: the component is disabled), hides
// `_mainObjects`, sets the group alpha to 0 and subscribes to the boost controller's start and
// finish events (which ones is the derived type's choice).
//   start    `_startTime` = time since the level was loaded, `_duration` = the boost's duration,
//            per-frame work on, shown, `_mainObjects` shown (a restart refills the bar)
//   finish   not shown (it fades out)
//   frame    slider = 1 − clamp((now − start) / duration, 0, 1); alpha moves toward 1 (shown) or
//            0 by min(frame time × 8, 1) of the way; once below 0.01 and not shown: dormant
//            again, `_mainObjects` hidden
// Time is game time (scaled): the bar stands still while paused and slows in slow motion.
//
// Fields (scene data): `_speedUpPickupPlayerBoost` (the character's boost controller; empty: the
// one in the loaded scenes), `_canvasGroup`, `_slider`, `_mainObjects`.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T> class TypeInfo;
class CanvasGroup;
class GameObject;
class Slider;
}
class SpeedUpPickupPlayerBoost;

class BoostIndicator : public engine::Behaviour {
public:
    // Fraction of the remaining alpha gap closed per second.
    static constexpr float kFadeSpeed = 8.0f;
    // Alpha under which a hidden indicator goes dormant.
    static constexpr float kDormantAlpha = 0.01f;

    static void Describe(engine::TypeInfo<BoostIndicator>& t);

    bool Shown() const { return _shown; }
    float Duration() const { return _duration; }
    // Dormant: the per-frame work is switched off.
    bool Dormant() const { return !enabled(); }

    // The boost controller's start and finish events land here.
    void OnBoostDidStart();
    void OnBoostDidFinish();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    engine::Ref<SpeedUpPickupPlayerBoost> _speedUpPickupPlayerBoost;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Slider> _slider;
    std::vector<engine::Ref<engine::GameObject>> _mainObjects;

protected:
    virtual void Subscribe(SpeedUpPickupPlayerBoost& boost) = 0;
    virtual void Unsubscribe(SpeedUpPickupPlayerBoost& boost) = 0;
    virtual float BoostDuration(const SpeedUpPickupPlayerBoost& boost) const = 0;

private:
    void ShowMainObjects(bool show) const;

    bool _shown = false;
    float _duration = 0.0f;
    float _startTime = 0.0f;
};
