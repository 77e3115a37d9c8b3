#pragma once
// ExtraStar: the level's extra star (at most one counts per level).
//
// At its first frame it registers with the scene's ExtraStarManager (if there is one).
// Pickup works like Crystal's: trigger "PickedUp", `_pickedUp` = true, ExtraStarWasPickedUpEvent;
// PickUpAnimationDidFinish() (or `_pickUpAnimationLength` game seconds) removes the star.
#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"

namespace engine {
class Animator;
template <class T> class TypeInfo;
}

class ExtraStar : public engine::Behaviour {
public:
    static constexpr const char* kPickedUpTrigger = "PickedUp";

    static void Describe(engine::TypeInfo<ExtraStar>& t);

    bool IsPickedUp() const { return _pickedUp; }
    void PickUp();
    void PickUpAnimationDidFinish();

    engine::Event<void()> ExtraStarWasPickedUpEvent;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Sequence RemoveAfterAnimation();

    engine::Ref<engine::Animator> _animator;
    bool _pickedUp = false;
    float _pickUpAnimationLength = 1.0f;
};
