/*
 * Turns elapsed game time into a progress from 0 to 1 and hands it to the target visual, which
 * does the drawing; a duration of zero or less finishes on the first Update.
 */
#include "game/effects/PickupAnimation.h"

#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/effects/PickupVisual.h"

void PickupAnimation::Describe(engine::TypeInfo<PickupAnimation>& t) {
  t.Field("_target", &PickupAnimation::_target).Field("_duration", &PickupAnimation::_duration);
}

DICHROMA_COMPONENT(PickupAnimation)

void PickupAnimation::OnEnable() {
  _elapsed = 0.0f;
  _finished = false;
  if (PickupVisual* target = _target.Get()) target->SetPickUpProgress(0.0f);
}

void PickupAnimation::OnDisable() {
  if (PickupVisual* target = _target.Get()) target->ResetPickUp();
}

void PickupAnimation::Update() {
  if (_finished) return;
  _elapsed += engine::Time::deltaTime();
  const float progress = _duration > 0.0f ? _elapsed / _duration : 1.0f;
  if (PickupVisual* target = _target.Get()) target->SetPickUpProgress(progress < 1.0f ? progress : 1.0f);
  if (progress < 1.0f) return;
  // Set before raising: a handler may disable and enable this object again, and the restart must
  // not be overwritten.
  _finished = true;
  AnimationDidFinishEvent.Raise();
}
