/*
 * Turns one call of Present into a single burst from three sources: two particle systems and the
 * debris manager, each skipped on its own when its reference is unset. Both systems are fed
 * through the shared _emitParams, so position and velocity are rewritten before they are used.
 * Awake has to run first, because it puts the rotation axis into that shared object.
 */
#include "game/effects/GroundDeathEffect.h"

#include <cmath>

#include "engine/data/Reflection.h"
#include "game/effects/GroundHitDebrisManager.h"

void GroundDeathEffect::Describe(engine::TypeInfo<GroundDeathEffect>& t) {
    t.Field("_groundHitDebrisManager", &GroundDeathEffect::_groundHitDebrisManager)
        .Field("_displacementPS", &GroundDeathEffect::_displacementPS)
        .Field("_smokePS", &GroundDeathEffect::_smokePS);
}

DICHROMA_COMPONENT(GroundDeathEffect)

void GroundDeathEffect::Awake() { _emitParams.SetAxisOfRotation(engine::Vector3{0.0f, 0.0f, -1.0f}); }

void GroundDeathEffect::Present(TessilColor playerColor, engine::Vector3 pos, engine::Vector3 normal,
                                engine::Vector2 velocity) {
    _last = Presentation{playerColor, pos, normal, velocity};
    ++_presentCount;
    constexpr float kTwoPi = 2.0f * engine::Mathf::kPI;
    if (engine::ParticleSystem* smoke = _smokePS.Get()) {
        // The lift along the normal starts the smoke just off the surface: a floor hit at (2, 1,
        // 0) with normal (0, 1, 0) puts it at (2.08, 1.05, 0).
        _emitParams.SetPosition(pos + normal * 0.05f + engine::Vector3{0.08f, 0.0f, 0.0f});
        for (int i = 0; i < 5; ++i) {
            const float u = engine::ParticleRandom::Range(0.4f, 1.0f);
            const float a = engine::ParticleRandom::Range(0.0f, kTwoPi);
            _emitParams.SetVelocity(engine::Vector3{std::cos(a), std::sin(a), 0.0f} * u);
            smoke->Emit(_emitParams, 1);
        }
    }
    if (engine::ParticleSystem* displacement = _displacementPS.Get()) {
        _emitParams.SetPosition(pos + normal * 0.05f);
        for (int i = 0; i < 5; ++i) {
            const float a = engine::ParticleRandom::Range(0.0f, kTwoPi);
            // Only the angle is random here, so the five particles stay on one growing circle,
            // while the smoke's random speed scatters its ring.
            _emitParams.SetVelocity(engine::Vector3{std::cos(a), std::sin(a), 0.0f} * 2.5f);
            displacement->Emit(_emitParams, 1);
        }
    }
    if (GroundHitDebrisManager* debris = _groundHitDebrisManager.Get())
        debris->SpawnGroundDebris(playerColor, pos, normal, kDeathHitVelocity, engine::Vector2{0.0f, 0.0f});
}
