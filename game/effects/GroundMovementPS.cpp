/*
 * Emits at most one particle per physics step, placed from the ground check's latest normal and
 * hit point. Size, lifetime and colour are set once in Awake, and only the position changes
 * afterwards.
 */
#include "game/effects/GroundMovementPS.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/GroundedCheck.h"

void GroundMovementPS::Describe(engine::TypeInfo<GroundMovementPS>& t) {
    t.Field("_groundCheck", &GroundMovementPS::_groundCheck);
}

DICHROMA_COMPONENT(GroundMovementPS)

void GroundMovementPS::Awake() {
    _particleSystem = GetComponent<engine::ParticleSystem>();
    _emitParams.SetStartSize(1.0f);
    _emitParams.SetStartLifetime(0.7f);
    _emitParams.SetStartColor(engine::Color::white());
}

void GroundMovementPS::Start() {
    if (engine::ParticleSystem* ps = _particleSystem.Get()) ps->Play();
}

void GroundMovementPS::FixedUpdate() {
    const GroundedCheck* check = _groundCheck.Get();
    engine::ParticleSystem* ps = _particleSystem.Get();
    // With either reference missing the step is skipped whole, and the counter keeps its value.
    if (!check || !ps) return;
    if (!check->IsGrounded()) {
        _positiveGroundChecks = 0;
        return;
    }
    ++_positiveGroundChecks;
    const engine::Vector2 n = check->GroundNormal();
    // A slope of exactly 40 degrees already emits nothing, yet it has been counted as a grounded
    // step above.
    if (engine::Vector2::Angle(n, engine::Vector2::up()) >= kMaxSlopeAngle) return;
    const engine::Vector2 p = check->GroundHitPos() + n * 0.03f;
    _emitParams.SetPosition(engine::Vector3{p.x, p.y, 0.0f});
    ps->Emit(_emitParams, 1);
}
