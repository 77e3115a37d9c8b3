#include "game/gameplay/ExtraStar.h"

#include "engine/data/Reflection.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "game/gameplay/ExtraStarManager.h"

void ExtraStar::Awake() { _animator = GetComponentInChildren<engine::Animator>(true); }

void ExtraStar::Start() {
    if (ExtraStarManager* manager = ExtraStarManager::Instance()) manager->RegisterExtraStar(*this);
}

void ExtraStar::OnTriggerEnter2D(engine::Collider2D&) { PickUp(); }

void ExtraStar::PickUp() {
    if (_pickedUp) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kPickedUpTrigger);
    _pickedUp = true;
    ExtraStarWasPickedUpEvent.Raise();
    StartSequence(RemoveAfterAnimation(), "RemoveAfterAnimation");
}

engine::Sequence ExtraStar::RemoveAfterAnimation() {
    co_await engine::WaitForSeconds{_pickUpAnimationLength};
    PickUpAnimationDidFinish();
}

void ExtraStar::PickUpAnimationDidFinish() {
    if (!gameObject().IsDestroyed()) engine::Object::Destroy(&gameObject());
}

void ExtraStar::Describe(engine::TypeInfo<ExtraStar>& t) {
    t.Field("_pickUpAnimationLength", &ExtraStar::_pickUpAnimationLength)
        .Method("PickUpAnimationDidFinish", &ExtraStar::PickUpAnimationDidFinish);
}

DICHROMA_COMPONENT(ExtraStar)
