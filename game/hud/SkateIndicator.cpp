/*
 * Binds the inherited BoostIndicator behaviour to skating by attaching its start and finish
 * handlers to the skating events and supplying the skating duration.
 */
#include "game/hud/SkateIndicator.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

void SkateIndicator::Describe(engine::TypeInfo<SkateIndicator>& t) { t.Base<BoostIndicator>(); }

DICHROMA_COMPONENT(SkateIndicator)

void SkateIndicator::Subscribe(SpeedUpPickupPlayerBoost& boost) {
    boost.SkatingDidStartEvent.Add(static_cast<BoostIndicator*>(this), &BoostIndicator::OnBoostDidStart);
    boost.SkatingDidFinishEvent.Add(static_cast<BoostIndicator*>(this), &BoostIndicator::OnBoostDidFinish);
}

void SkateIndicator::Unsubscribe(SpeedUpPickupPlayerBoost& boost) {
    // Removal names the same object, cast to the base, and the same handler as Subscribe did; keep
    // the two methods in step.
    boost.SkatingDidStartEvent.Remove(static_cast<BoostIndicator*>(this), &BoostIndicator::OnBoostDidStart);
    boost.SkatingDidFinishEvent.Remove(static_cast<BoostIndicator*>(this), &BoostIndicator::OnBoostDidFinish);
}

float SkateIndicator::BoostDuration(const SpeedUpPickupPlayerBoost& boost) const { return boost.SkatingDuration(); }
