/*
 * Listens to the boost's skating-finished event and answers each one with a single particle at the
 * character's current position. Start prepares the particle's look and subscribes, the handler
 * fills in the position and emits, and OnDestroy unsubscribes.
 */
#include "game/effects/SkatingRunningSwitchEffect.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

void SkatingRunningSwitchEffect::Describe(engine::TypeInfo<SkatingRunningSwitchEffect>& t) {
    t.Field("_speedUpPickupPlayerBoost", &SkatingRunningSwitchEffect::_speedUpPickupPlayerBoost)
        .Field("_switchToRunningPS", &SkatingRunningSwitchEffect::_switchToRunningPS)
        .Field("_player", &SkatingRunningSwitchEffect::_player)
        .Field("_switchToRunningParticleSize", &SkatingRunningSwitchEffect::_switchToRunningParticleSize)
        .Field("_switchToRunningParticleLifeTime", &SkatingRunningSwitchEffect::_switchToRunningParticleLifeTime)
        .Field("_switchToRunningParticleColor", &SkatingRunningSwitchEffect::_switchToRunningParticleColor);
}

DICHROMA_COMPONENT(SkatingRunningSwitchEffect)

void SkatingRunningSwitchEffect::Start() {
    // Size, lifetime and colour are read from the fields once, so changing those fields after
    // Start does not alter later particles.
    _emitParams.SetStartSize(_switchToRunningParticleSize);
    _emitParams.SetStartLifetime(_switchToRunningParticleLifeTime);
    _emitParams.SetStartColor(_switchToRunningParticleColor);
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) {
        boost->SkatingDidFinishEvent.Add(this, &SkatingRunningSwitchEffect::OnSkatingDidFinish);
        // Records that the handler was really added, so OnDestroy removes it only in that case.
        _subscribed = true;
    }
}

void SkatingRunningSwitchEffect::OnDestroy() {
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get(); boost && _subscribed)
        boost->SkatingDidFinishEvent.Remove(this, &SkatingRunningSwitchEffect::OnSkatingDidFinish);
}

void SkatingRunningSwitchEffect::OnSkatingDidFinish() {
    engine::ParticleSystem* ps = _switchToRunningPS.Get();
    const engine::Transform* player = _player.Get();
    if (!ps || !player) return;
    // Only the position is renewed per event; the rest of the parameters carry over from Start.
    _emitParams.SetPosition(player->position());
    ps->Emit(_emitParams, 1);
}
