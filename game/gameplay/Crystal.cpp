#include "game/gameplay/Crystal.h"

#include "engine/data/Reflection.h"

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "game/gameplay/CrystalManager.h"

void Crystal::Awake() { _animator = GetComponentInChildren<engine::Animator>(true); }

void Crystal::Start() {
    if (CrystalManager* manager = CrystalManager::Instance()) manager->RegisterCrystal(*this);
}

void Crystal::OnTriggerEnter2D(engine::Collider2D&) { PickUp(); }

void Crystal::PickUp() {
    if (_pickedUp) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kPickedUpTrigger);
    _pickedUp = true;
    CrystalWasPickedUpEvent.Raise();
    StartSequence(RemoveAfterAnimation(), "RemoveAfterAnimation");
}

engine::Sequence Crystal::RemoveAfterAnimation() {
    co_await engine::WaitForSeconds{_pickUpAnimationLength};
    PickUpAnimationDidFinish();
}

void Crystal::PickUpAnimationDidFinish() {
    if (!gameObject().IsDestroyed()) engine::Object::Destroy(&gameObject());
}

void Crystal::Describe(engine::TypeInfo<Crystal>& t) {
    t.Field("_pickUpAnimationLength", &Crystal::_pickUpAnimationLength)
        .Method("PickUpAnimationDidFinish", &Crystal::PickUpAnimationDidFinish);
}

DICHROMA_COMPONENT(Crystal)
