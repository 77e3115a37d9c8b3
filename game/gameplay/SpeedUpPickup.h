#pragma once
// SpeedUpPickup: a boost pickup (bolt, skate or slow time) in a level.
//
// At its first frame it registers with the scene's SpeedUpPickupManager, which shows it only
// once the player has earned NumberOfObjectivesToUnlockThis() of the level's objectives. The
// first thing to enter its trigger takes it: its pick-up animation object `_deathAnimation` is
// enabled (enabling it plays the animation), one burst particle is emitted at its position on
// the scene's shared pickup particle system (GlobalEffects::circlePS(), taken at the first frame;
// start size kBurstStartSize, lifetime kBurstStartLifetime s, white at alpha 150/255),
// SpeedUpWasPickedUpEvent(type) is raised once and the object is removed 1.5 s later (game time).
// Which layers can reach it is a physics setting.
#include <cstdint>

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
template <class T> class TypeInfo;
}

class SpeedUpPickup : public engine::Behaviour {
public:
    enum class SpeedUpPickupTypeEnum : int32_t {
        Undefined = 0,
        Bolt = 1,
        Skate = 2,
        SlowTime = 3,
    };

    static constexpr float kRemoveDelay = 1.5f;
    static constexpr float kBurstStartSize = 15.0f;
    static constexpr float kBurstStartLifetime = 0.6f;
    static constexpr float kBurstAlpha = 150.0f / 255.0f;

    static void Describe(engine::TypeInfo<SpeedUpPickup>& t);

    int NumberOfObjectivesToUnlockThis() const { return _numberOfObjectivesToUnlockThis; }
    SpeedUpPickupTypeEnum SpeedUpPickupType() const { return _speedUpPickupType; }
    bool PickedUp() const { return _pickedUp; }
    // Scene-data setters for code-built levels.
    void Setup(SpeedUpPickupTypeEnum type, int numberOfObjectivesToUnlockThis);
    void SetDeathAnimation(engine::GameObject* animation);
    // What the trigger does (also for tools and tests).
    void PickUp();

    engine::Event<void(SpeedUpPickupTypeEnum)> SpeedUpWasPickedUpEvent;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<engine::GameObject> _deathAnimation;
    engine::Ref<engine::ParticleSystem> _pickedUpPS;
    engine::ParticleSystem::EmitParams _emitParams;
    int _numberOfObjectivesToUnlockThis = 0;
    SpeedUpPickupTypeEnum _speedUpPickupType = SpeedUpPickupTypeEnum::Bolt;
    bool _pickedUp = false;
};
