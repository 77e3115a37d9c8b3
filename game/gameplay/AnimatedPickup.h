#pragma once
// AnimatedPickup: the pickup shared by crystals and the extra star.
//
// At its first frame it registers with its manager (RegisterWithManager). Pickup (anything entering
// its trigger area): already picked → nothing; else the animator trigger "PickedUp" fires (when the
// pickup has an Animator), `_pickedUp` = true and PickedUp() raises the type's own event (its
// manager counts it). The pickup animation ends by calling PickUpAnimationDidFinish(), which
// removes the object; when no animation calls it, the pickup removes itself after
// `_pickUpAnimationLength` seconds of game time.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"

namespace engine {
class Animator;
template <class T> class TypeInfo;
}

class AnimatedPickup : public engine::Behaviour {
public:
    static constexpr const char* kPickedUpTrigger = "PickedUp";

    static void Describe(engine::TypeInfo<AnimatedPickup>& t);

    bool IsPickedUp() const { return _pickedUp; }
    void PickUp();
    void PickUpAnimationDidFinish();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    virtual void RegisterWithManager() = 0;
    virtual void PickedUp() = 0;  // after `_pickedUp` is set: raise the type's event

private:
    engine::Sequence RemoveAfterAnimation();

    engine::Ref<engine::Animator> _animator;
    bool _pickedUp = false;
    float _pickUpAnimationLength = 1.0f;
};
