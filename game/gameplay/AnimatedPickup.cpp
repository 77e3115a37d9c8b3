/*
 * Carries a pickup from first touch to removal. The trigger and PickUp() start the animator, the
 * death animation and the burst particle once, then tell the derived class through PickedUp().
 * Removal takes one of two routes, chosen in SetDeathAnimation: the clip's finish event, or a
 * timed sequence when there is no clip to report its end.
 */
#include "game/gameplay/AnimatedPickup.h"

#include "engine/data/Reflection.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "game/effects/PickupAnimation.h"
#include "game/gameplay/GlobalEffects.h"

// Moves the finish subscription from the old animation to the new one; dropping the old one first
// means a repeated call with the same object still leaves a single subscription.
void AnimatedPickup::SetDeathAnimation(engine::GameObject* animation) {
    if (engine::GameObject* old = _deathAnimation.Get())
        if (auto* clip = old->GetComponent<PickupAnimation>()) clip->AnimationDidFinishEvent.Remove(this, &AnimatedPickup::PickUpAnimationDidFinish);
    _deathAnimation = animation;
    _animationCallsBack = false;
    if (animation == nullptr) return;
    if (!_pickedUp) animation->SetActive(false);
    if (auto* clip = animation->GetComponent<PickupAnimation>()) {
        clip->AnimationDidFinishEvent.Add(this, &AnimatedPickup::PickUpAnimationDidFinish);
        _animationCallsBack = true;
    }
}

void AnimatedPickup::Awake() {
    _animator = GetComponentInChildren<engine::Animator>(true);
    // Passing the stored reference back through the setter hides and subscribes an animation that
    // was assigned without it, such as through the reflected field.
    SetDeathAnimation(_deathAnimation.Get());
    _emitParams.SetStartSize(kBurstStartSize);
    _emitParams.SetStartLifetime(kBurstStartLifetime);
    _emitParams.SetStartColor(engine::Color{1.0f, 1.0f, 1.0f, 150.0f / 255.0f});
}

void AnimatedPickup::OnDestroy() {
    if (engine::GameObject* animation = _deathAnimation.Get())
        if (auto* clip = animation->GetComponent<PickupAnimation>())
            clip->AnimationDidFinishEvent.Remove(this, &AnimatedPickup::PickUpAnimationDidFinish);
}

void AnimatedPickup::Start() {
    if (GlobalEffects* effects = GlobalEffects::Instance()) _pickedUpPS = effects->circlePS();
    RegisterWithManager();
}

void AnimatedPickup::OnTriggerEnter2D(engine::Collider2D&) { PickUp(); }

void AnimatedPickup::PickUp() {
    // The object lives on while its animation runs, so later trigger entries must not count the
    // pickup again.
    if (_pickedUp) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kPickedUpTrigger);
    if (engine::GameObject* animation = _deathAnimation.Get()) animation->SetActive(true);
    if (engine::ParticleSystem* burst = _pickedUpPS.Get()) {
        _emitParams.SetPosition(transform().position());
        burst->Emit(_emitParams, 1);
    }
    _pickedUp = true;
    PickedUp();
    if (!_animationCallsBack) StartSequence(RemoveAfterAnimation(), "RemoveAfterAnimation");
}

engine::Sequence AnimatedPickup::RemoveAfterAnimation() {
    co_await engine::WaitForSeconds{_pickUpAnimationLength};
    PickUpAnimationDidFinish();
}

void AnimatedPickup::PickUpAnimationDidFinish() {
    // Also callable by name through reflection, so a repeated call must not destroy the object
    // twice.
    if (!gameObject().IsDestroyed()) engine::Object::Destroy(&gameObject());
}

void AnimatedPickup::Describe(engine::TypeInfo<AnimatedPickup>& t) {
    t.Field("_pickUpAnimationLength", &AnimatedPickup::_pickUpAnimationLength)
        .Field("_deathAnimation", &AnimatedPickup::_deathAnimation)
        .Method("PickUpAnimationDidFinish", &AnimatedPickup::PickUpAnimationDidFinish);
}
