/*
 * Listens for new ground contacts and answers each with smoke and debris. One limited hit speed
 * sets both amounts, while the velocity itself goes to the debris manager unlimited, for the carry
 * along the surface. The subscription made in Awake is undone in OnDestroy, so the event does not
 * keep calling a destroyed object.
 */
#include "game/effects/GroundHitEffect.h"

#include <cmath>

#include "engine/data/Reflection.h"
#include "game/effects/GroundHitDebrisManager.h"
#include "game/gameplay/CastHitInfo2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"

void GroundHitEffect::Describe(engine::TypeInfo<GroundHitEffect>& t) {
    t.Field("_playerColor", &GroundHitEffect::_playerColor)
        .Field("_groundedCheck", &GroundHitEffect::_groundedCheck)
        .Field("_smokePS", &GroundHitEffect::_smokePS)
        .Field("_groundHitDebrisManager", &GroundHitEffect::_groundHitDebrisManager);
}

DICHROMA_COMPONENT(GroundHitEffect)

float GroundHitEffect::HitSpeed(engine::Vector2 velocity, engine::Vector2 normal) {
    // The dot product keeps only the motion into the surface: (5, -4) against normal (0, 1) gives
    // 4, and pure sliding gives 0. The limit of 6 also caps the debris at (6 - 1.5) * 2 = 9
    // pieces.
    return engine::Mathf::Clamp(std::fabs(engine::Vector2::Dot(velocity, normal)), 0.0f, 6.0f);
}

int GroundHitEffect::SmokeCountForHit(float h) {
    // A speed of 3 gives 4 puffs and 3.5 reaches the limit of 6; anything below 2.75 still gets
    // the minimum of 2.
    const int m = static_cast<int>(std::floor(std::max(h - 2.0f, 0.0f) * 4.0f));
    return engine::Mathf::Clamp(m, 2, 6);
}

void GroundHitEffect::Awake() {
    _smokeEmitParams.SetAxisOfRotation(engine::Vector3{0.0f, 0.0f, -1.0f});
    if (GroundedCheck* check = _groundedCheck.Get()) {
        check->GroundCollisionEnterEvent.Add(this, &GroundHitEffect::OnGroundCollisionEnter);
        _subscribed = true;
    }
}

void GroundHitEffect::OnDestroy() {
    if (GroundedCheck* check = _groundedCheck.Get(); check && _subscribed)
        check->GroundCollisionEnterEvent.Remove(this, &GroundHitEffect::OnGroundCollisionEnter);
}

void GroundHitEffect::OnGroundCollisionEnter(const CastHitInfo2D& hit, engine::Vector2 v, int) {
    const engine::Vector3 q{hit.pos.x, hit.pos.y, 0.0f};
    const engine::Vector3 n{hit.normal.x, hit.normal.y, 0.0f};
    const float h = HitSpeed(v, hit.normal);
    const int m = SmokeCountForHit(h);
    if (engine::ParticleSystem* smoke = _smokePS.Get()) {
        _smokeEmitParams.SetPosition(q);
        for (int i = 0; i < m; ++i) {
            const float a = engine::ParticleRandom::Range(0.0f, 2.0f * engine::Mathf::kPI);
            // All puffs of one hit share this speed, from 0.2 for two puffs to 0.6 for six; only
            // their direction is random.
            const float speed = static_cast<float>(m) * 0.1f;
            _smokeEmitParams.SetVelocity(engine::Vector3{speed * std::cos(a), speed * std::sin(a), 0.0f});
            smoke->Emit(_smokeEmitParams, 1);
        }
    }
    if (GroundHitDebrisManager* debris = _groundHitDebrisManager.Get()) {
        const PlayerColor* color = _playerColor.Get();
        // Without a player colour reference the debris is blue.
        debris->SpawnGroundDebris(color ? color->CurrentColor() : TessilColor::Blue, q, n, h, v);
    }
}
