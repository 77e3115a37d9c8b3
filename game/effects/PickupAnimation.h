#pragma once
// PickupAnimation: a pickup's own pick-up animation, on the object the pickup enables when it is
// taken (Coin's and SpeedUpPickup's `_deathAnimation`, AnimatedPickup's `_deathAnimation`). It
// stands in for a clip player: enabling its object plays it from the start, on game time.
//
//   _target      the PickupVisual it animates (SetPickUpProgress each frame)
//   _duration    seconds, default 0.45
// At the end it hides the visual, raises AnimationDidFinishEvent once (crystals and the extra
// star call PickUpAnimationDidFinish from it) and stops updating. Disabling its object before the
// end (a pooled coin reset) shows the pickup at rest again. No allocation while it plays.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "game/effects/PickupVisual.h"

namespace engine {
template <class T>
class TypeInfo;
}

class PickupAnimation : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<PickupAnimation>& t);

  void SetTarget(PickupVisual* target) { _target = target; }
  void SetDuration(float seconds) { _duration = seconds; }
  float Duration() const { return _duration; }
  bool Finished() const { return _finished; }

  engine::Event<void()> AnimationDidFinishEvent;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<PickupVisual> _target;
  float _duration = 0.45f;
  float _elapsed = 0.0f;
  bool _finished = false;
};
