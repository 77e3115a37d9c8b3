#include "game/gameplay/AnimatedPickup.h"

#include "engine/data/Reflection.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"

void AnimatedPickup::Awake() { _animator = GetComponentInChildren<engine::Animator>(true); }

void AnimatedPickup::Start() { RegisterWithManager(); }

void AnimatedPickup::OnTriggerEnter2D(engine::Collider2D&) { PickUp(); }

void AnimatedPickup::PickUp() {
    if (_pickedUp) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kPickedUpTrigger);
    _pickedUp = true;
    PickedUp();
    StartSequence(RemoveAfterAnimation(), "RemoveAfterAnimation");
}

engine::Sequence AnimatedPickup::RemoveAfterAnimation() {
    co_await engine::WaitForSeconds{_pickUpAnimationLength};
    PickUpAnimationDidFinish();
}

void AnimatedPickup::PickUpAnimationDidFinish() {
    if (!gameObject().IsDestroyed()) engine::Object::Destroy(&gameObject());
}

void AnimatedPickup::Describe(engine::TypeInfo<AnimatedPickup>& t) {
    t.Field("_pickUpAnimationLength", &AnimatedPickup::_pickUpAnimationLength)
        .Method("PickUpAnimationDidFinish", &AnimatedPickup::PickUpAnimationDidFinish);
}
