#pragma once
// Crystal: one collectible crystal of a level.
//
// At its first frame it registers with the scene's CrystalManager (if there is one).
// Pickup (anything entering its trigger area): already picked → nothing; else the animator
// trigger "PickedUp" fires (when the crystal has an Animator), `_pickedUp` = true and
// CrystalWasPickedUpEvent is raised (the manager counts it). The pickup animation ends by
// calling PickUpAnimationDidFinish(), which removes the crystal; when no animation calls it,
// the crystal removes itself after `_pickUpAnimationLength` seconds of game time.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"

namespace engine {
class Animator;
template <class T> class TypeInfo;
}

class Crystal : public engine::Behaviour {
public:
    static constexpr const char* kPickedUpTrigger = "PickedUp";

    static void Describe(engine::TypeInfo<Crystal>& t);

    bool IsPickedUp() const { return _pickedUp; }
    void PickUp();
    void PickUpAnimationDidFinish();

    engine::Event<void()> CrystalWasPickedUpEvent;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Sequence RemoveAfterAnimation();

    engine::Ref<engine::Animator> _animator;
    bool _pickedUp = false;
    float _pickUpAnimationLength = 1.0f;
};
