/*
 * Carries a pickup from creation to removal. Awake hides the animation and prepares the particle
 * settings, Start fetches the shared particle system and registers with the manager, and a trigger
 * contact leads to PickUp, which shows the effects, raises the event and schedules destruction.
 */
#include "game/gameplay/SpeedUpPickup.h"

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/gameplay/GlobalEffects.h"
#include "game/gameplay/SpeedUpPickupManager.h"

void SpeedUpPickup::Setup(SpeedUpPickupTypeEnum type, int numberOfObjectivesToUnlockThis) {
    _speedUpPickupType = type;
    _numberOfObjectivesToUnlockThis = numberOfObjectivesToUnlockThis;
}

void SpeedUpPickup::SetDeathAnimation(engine::GameObject* animation) {
    _deathAnimation = animation;
    // Once the pickup is taken the animation may stay active, so a late assignment does not hide
    // it.
    if (animation != nullptr && !_pickedUp) animation->SetActive(false);
}

void SpeedUpPickup::Awake() {
    if (engine::GameObject* animation = _deathAnimation.Get()) animation->SetActive(false);
    _emitParams.SetStartSize(kBurstStartSize);
    _emitParams.SetStartLifetime(kBurstStartLifetime);
    _emitParams.SetStartColor(engine::Color{1.0f, 1.0f, 1.0f, kBurstAlpha});
}

void SpeedUpPickup::Start() {
    if (GlobalEffects* effects = GlobalEffects::Instance()) _pickedUpPS = effects->circlePS();
    // Registering applies the unlock test immediately, so this object may be inactive when the
    // call returns.
    if (SpeedUpPickupManager* manager = SpeedUpPickupManager::Instance()) manager->Register(*this);
}

void SpeedUpPickup::OnTriggerEnter2D(engine::Collider2D&) { PickUp(); }

void SpeedUpPickup::PickUp() {
    // The object outlives its pickup by kRemoveDelay, during which more colliders can enter; this
    // guard keeps the effects and the event from repeating.
    if (_pickedUp) return;
    if (engine::GameObject* animation = _deathAnimation.Get()) animation->SetActive(true);
    if (engine::ParticleSystem* burst = _pickedUpPS.Get()) {
        // Only the position is filled in now, because the object may have moved since Awake set
        // the rest.
        _emitParams.SetPosition(transform().position());
        burst->Emit(_emitParams, 1);
    }
    // Set before the event, so listeners see PickedUp() as true and a nested PickUp call returns
    // at the guard.
    _pickedUp = true;
    SpeedUpWasPickedUpEvent.Raise(_speedUpPickupType);
    engine::Object::Destroy(&gameObject(), kRemoveDelay);
}

void SpeedUpPickup::Describe(engine::TypeInfo<SpeedUpPickup>& t) {
    t.Field("_deathAnimation", &SpeedUpPickup::_deathAnimation)
        .Field("_numberOfObjectivesToUnlockThis", &SpeedUpPickup::_numberOfObjectivesToUnlockThis)
        .Field("_speedUpPickupType", &SpeedUpPickup::_speedUpPickupType);
}

DICHROMA_ENUM(SpeedUpPickup::SpeedUpPickupTypeEnum, {"Undefined", SpeedUpPickup::SpeedUpPickupTypeEnum::Undefined},
              {"Bolt", SpeedUpPickup::SpeedUpPickupTypeEnum::Bolt},
              {"Skate", SpeedUpPickup::SpeedUpPickupTypeEnum::Skate},
              {"SlowTime", SpeedUpPickup::SpeedUpPickupTypeEnum::SlowTime})
DICHROMA_COMPONENT(SpeedUpPickup)
