#pragma once
// GroundMovementPS: the thin dust trail at the character's feet while it runs on level ground.
// Needs a ParticleSystem on its own object; plays it at start. Every physics step in which the
// ground check touches ground whose normal is less than 40° from straight up, one particle
// (size 1, 0.7 s, white unless the system's look says otherwise) at the ground hit point lifted
// 0.03 along the normal.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"

class GroundedCheck;
namespace engine {
template <class T>
class TypeInfo;
}

class GroundMovementPS : public engine::Behaviour {
public:
    static constexpr float kMaxSlopeAngle = 40.0f;
    static void Describe(engine::TypeInfo<GroundMovementPS>& t);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    engine::Ref<GroundedCheck> _groundCheck;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    int _positiveGroundChecks = 0;  // consecutive grounded steps; kept for tuning, not read
    engine::ParticleSystem::EmitParams _emitParams;
};
