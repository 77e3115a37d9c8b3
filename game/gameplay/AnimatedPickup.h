#pragma once
// AnimatedPickup: the pickup shared by crystals and the extra star.
//
// At its first frame it takes the scene's shared burst particle system (GlobalEffects::circlePS())
// and registers with its manager (RegisterWithManager). Pickup (anything entering its trigger
// area): already picked → nothing; else the animator trigger "PickedUp" fires (when the pickup has
// an Animator) and the pick-up animation object `_deathAnimation` is enabled (enabling it plays
// it), one burst particle is emitted at the pickup's position (start size kBurstStartSize,
// lifetime kBurstStartLifetime s, white at alpha 150/255), `_pickedUp` = true and PickedUp()
// raises the type's own event (its manager counts it). The pickup animation ends by calling
// PickUpAnimationDidFinish(), which removes the object: a PickupAnimation on `_deathAnimation`
// calls it from its end; without one, the pickup removes itself after `_pickUpAnimationLength`
// seconds of game time.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Animator;
class GameObject;
template <class T> class TypeInfo;
}

class AnimatedPickup : public engine::Behaviour {
public:
    static constexpr const char* kPickedUpTrigger = "PickedUp";
    static constexpr float kBurstStartSize = 8.0f;      // world units
    static constexpr float kBurstStartLifetime = 1.0f;  // seconds

    static void Describe(engine::TypeInfo<AnimatedPickup>& t);

    bool IsPickedUp() const { return _pickedUp; }
    void PickUp();
    void PickUpAnimationDidFinish();
    void SetDeathAnimation(engine::GameObject* animation);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    virtual void RegisterWithManager() = 0;
    virtual void PickedUp() = 0;  // after `_pickedUp` is set: raise the type's event

private:
    engine::Sequence RemoveAfterAnimation();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _deathAnimation;
    engine::Ref<engine::ParticleSystem> _pickedUpPS;
    engine::ParticleSystem::EmitParams _emitParams;
    bool _animationCallsBack = false;  // a PickupAnimation on `_deathAnimation` ends the pickup
    bool _pickedUp = false;
    float _pickUpAnimationLength = 1.0f;
};
