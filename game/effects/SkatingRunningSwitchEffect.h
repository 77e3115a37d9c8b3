/*
 * Holds the scene references and particle look for the puff, plus the private state that links
 * setting up, emitting and unsubscribing.
 */
#pragma once
// SkatingRunningSwitchEffect: a puff at the character each time skating ends.
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"

class SpeedUpPickupPlayerBoost;
namespace engine {
class Transform;
template <class T>
class TypeInfo;
}  // namespace engine

class SkatingRunningSwitchEffect : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<SkatingRunningSwitchEffect>& t);
    void Start() override;
    void OnDestroy() override;

    engine::Ref<SpeedUpPickupPlayerBoost> _speedUpPickupPlayerBoost;
    engine::Ref<engine::ParticleSystem> _switchToRunningPS;
    engine::Ref<engine::Transform> _player;
    float _switchToRunningParticleSize = 2.0f;
    float _switchToRunningParticleLifeTime = 1.0f;
    engine::Color _switchToRunningParticleColor = engine::Color::white();

private:
    void OnSkatingDidFinish();
    // Kept between events: Start fills in the look, and OnSkatingDidFinish overwrites the position
    // before each emission.
    engine::ParticleSystem::EmitParams _emitParams;
    // Stays false when Start found no boost or never ran, and then OnDestroy has nothing to
    // remove.
    bool _subscribed = false;
};
