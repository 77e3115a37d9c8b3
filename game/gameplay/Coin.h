#pragma once
// Coin: one collectible coin of a level.
//
// At its first frame it registers with the scene's CoinManager (if there is one), which may
// deactivate it at once when coins are hidden for this run.
// Pickup: anything entering its trigger area (the physics layers decide who can reach it):
//   1. already picked: nothing;  2. the pickup animation object `_deathAnimation` is enabled
//      (enabling it plays the animation);  3. one burst particle is emitted at the coin's position
//      on the scene's shared pickup particle system (GlobalEffects::circlePS(), taken at the first
//      frame; start size kBurstStartSize, lifetime kBurstStartLifetime s, colour `_color`);
//   4. `_pickedUp` = true, CoinWasPickedUpEvent raised (the manager counts it);
//   5. a coin placed in the scene is removed 1.5 s of game time later; a coin spawned from an
//      ObjectPool is reset (not picked, animation object off) and parked again after 1.5 s.
//      Deactivating the coin stops a pending return.
//   IsPickedUp()   SetDeathAnimation(go)   PickUp() (what the trigger does; also for tools)
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
template <class T> class TypeInfo;
}

class Coin : public engine::Behaviour {
public:
    // Game seconds from pickup until the coin leaves the scene or goes back to its pool.
    static constexpr float kRemoveDelay = 1.5f;
    static constexpr float kBurstStartSize = 2.0f;      // world units
    static constexpr float kBurstStartLifetime = 1.0f;  // seconds

    static void Describe(engine::TypeInfo<Coin>& t);

    bool IsPickedUp() const { return _pickedUp; }
    void SetDeathAnimation(engine::GameObject* animation);
    // The burst particle's colour (scene data `_color`); set before the coin wakes.
    void SetColor(engine::Color color) { _color = color; }
    void PickUp();

    engine::Event<void()> CoinWasPickedUpEvent;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Sequence RecycleAfterDelay();

    engine::Ref<engine::GameObject> _deathAnimation;
    engine::Ref<engine::ParticleSystem> _pickedUpPS;
    engine::ParticleSystem::EmitParams _emitParams;
    bool _pickedUp = false;
    // Burst particle colour, 8-bit RGBA (255, 255, 255, 150).
    engine::Color _color{1.0f, 1.0f, 1.0f, 150.0f / 255.0f};
    engine::SequenceHandle _recycleSequence;
};
