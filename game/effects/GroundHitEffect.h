#pragma once
// GroundHitEffect: the ground's reaction to every new contact of the character: smoke puffs and
// a burst of debris in the character's colour, both growing with the speed of the hit.
//
// On each GroundCollisionEnterEvent (hit point q, normal n, velocity before impact v):
//   h = |v . n| limited to 0..6
//   smoke: floor(max(h - 2, 0) x 4) limited to 2..6 puffs at q, moving outwards at 0.1 x count
//   debris: GroundHitDebrisManager::SpawnGroundDebris(colour, q, n, h, v)
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"

struct CastHitInfo2D;
class GroundedCheck;
class GroundHitDebrisManager;
class PlayerColor;
namespace engine {
template <class T>
class TypeInfo;
}

class GroundHitEffect : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<GroundHitEffect>& t);
    // Hit speed and smoke puffs for a velocity against a surface normal.
    static float HitSpeed(engine::Vector2 velocity, engine::Vector2 normal);
    static int SmokeCountForHit(float hitSpeed);

    void Awake() override;
    void OnDestroy() override;

    engine::Ref<PlayerColor> _playerColor;
    engine::Ref<GroundedCheck> _groundedCheck;
    engine::Ref<engine::ParticleSystem> _smokePS;
    engine::Ref<GroundHitDebrisManager> _groundHitDebrisManager;

private:
    void OnGroundCollisionEnter(const CastHitInfo2D& hit, engine::Vector2 velocity, int count);
    engine::ParticleSystem::EmitParams _smokeEmitParams;
    bool _subscribed = false;
};
