/*
 * Each boost event starts a spray in a free slot of _sprays, and FixedUpdate moves the running
 * ones forward through Advance. A spray has its own time and step count, so several can overlap
 * without disturbing each other. They share one set of emit settings, whose position and velocity
 * are rewritten for each particle.
 */
#include "game/effects/LateColorSwitchBoostEffect.h"

#include "engine/base/Time.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/LateColorSwitchBoost.h"

void LateColorSwitchBoostEffect::Describe(engine::TypeInfo<LateColorSwitchBoostEffect>& t) {
    t.Field("_particleSystem", &LateColorSwitchBoostEffect::_particleSystem)
        .Field("_lateColorSwitchBoost", &LateColorSwitchBoostEffect::_lateColorSwitchBoost)
        .Field("_body", &LateColorSwitchBoostEffect::_body)
        .Field("_size", &LateColorSwitchBoostEffect::_size)
        .Field("_lifeTime", &LateColorSwitchBoostEffect::_lifeTime)
        .Field("_offsetXMul", &LateColorSwitchBoostEffect::_offsetXMul)
        .Field("_duration", &LateColorSwitchBoostEffect::_duration);
}

DICHROMA_COMPONENT(LateColorSwitchBoostEffect)

void LateColorSwitchBoostEffect::Start() {
    _emitParams.SetStartSize(_size);
    _emitParams.SetStartLifetime(_lifeTime);
    _emitParams.SetStartColor(engine::Color::white());
    if (LateColorSwitchBoost* boost = _lateColorSwitchBoost.Get()) {
        boost->LateColorSwitchBoostEvent.Add(this, &LateColorSwitchBoostEffect::OnLateColorSwitchBoost);
        _subscribed = true;
    }
}

void LateColorSwitchBoostEffect::OnDestroy() {
    if (LateColorSwitchBoost* boost = _lateColorSwitchBoost.Get(); boost && _subscribed)
        boost->LateColorSwitchBoostEvent.Remove(this, &LateColorSwitchBoostEffect::OnLateColorSwitchBoost);
}

void LateColorSwitchBoostEffect::OnLateColorSwitchBoost() {
    // The first idle slot is taken and restarted from zero; when all are running, the event is
    // dropped.
    for (Spray& spray : _sprays) {
        if (spray.running) continue;
        spray = Spray{true, 0.0f, 0};
        Advance(spray);  // the first particle comes at once
        return;
    }
}

void LateColorSwitchBoostEffect::FixedUpdate() {
    for (Spray& spray : _sprays)
        if (spray.running) Advance(spray);
}

int LateColorSwitchBoostEffect::RunningSprays() const {
    int n = 0;
    for (const Spray& spray : _sprays) n += spray.running;
    return n;
}

void LateColorSwitchBoostEffect::Advance(Spray& spray) {
    // Catches a duration of zero or less, which ends the spray before it emits anything.
    if (spray.elapsed >= _duration) {
        spray.running = false;
        return;
    }
    engine::ParticleSystem* ps = _particleSystem.Get();
    const engine::Rigidbody2D* body = _body.Get();
    // Step runs 0, 1, 2 and round again, so every third call emits. With a 0.02 s step and a
    // duration of 0.11 there are six calls, and the first and fourth give a particle.
    if (spray.step == 0 && ps && body) {
        // Places the particle ahead along the motion, on both axes: velocity (8, 0) with a factor
        // of 0.1 puts it 0.8 in front of the body.
        const engine::Vector2 p = body->position() + body->velocity() * _offsetXMul;
        _emitParams.SetPosition(engine::Vector3{p.x, p.y, 0.0f});
        _emitParams.SetVelocity(engine::ParticleRandom::onUnitSphere());
        ps->Emit(_emitParams, 1);
    }
    // Step and time advance even without a particle system or body, so the spray still ends and
    // frees its slot.
    spray.step = (spray.step + 1) % 3;
    spray.elapsed += engine::Time::fixedDeltaTime();
    if (spray.elapsed >= _duration) spray.running = false;
}
