/*
 * Binds the inherited BoostIndicator behaviour to slow motion by attaching its start and finish
 * handlers to the slow motion events and supplying that boost's duration.
 */
#include "game/hud/SlowMotionIndicator.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

void SlowMotionIndicator::Describe(engine::TypeInfo<SlowMotionIndicator>& t) { t.Base<BoostIndicator>(); }

DICHROMA_COMPONENT(SlowMotionIndicator)

void SlowMotionIndicator::Subscribe(SpeedUpPickupPlayerBoost& boost) {
    boost.SlowMotionDidStartEvent.Add(static_cast<BoostIndicator*>(this), &BoostIndicator::OnBoostDidStart);
    boost.SlowMotionDidFinishEvent.Add(static_cast<BoostIndicator*>(this), &BoostIndicator::OnBoostDidFinish);
}

void SlowMotionIndicator::Unsubscribe(SpeedUpPickupPlayerBoost& boost) {
    // These pairs mirror Subscribe exactly, including the base cast; an event added there needs
    // its counterpart here.
    boost.SlowMotionDidStartEvent.Remove(static_cast<BoostIndicator*>(this), &BoostIndicator::OnBoostDidStart);
    boost.SlowMotionDidFinishEvent.Remove(static_cast<BoostIndicator*>(this), &BoostIndicator::OnBoostDidFinish);
}

float SlowMotionIndicator::BoostDuration(const SpeedUpPickupPlayerBoost& boost) const { return boost.SlowTimeDuration(); }
