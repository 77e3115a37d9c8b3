/*
 * Carries a coin from trigger contact to removal. Start fetches the shared particle system and
 * registers with the manager, and PickUp shows the animation, emits the burst and raises the
 * event. PickUp then takes one of two exits: a delayed destroy, or the RecycleAfterDelay sequence
 * for a pooled copy.
 */
#include "game/gameplay/Coin.h"

#include "engine/data/Reflection.h"

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/ObjectPool.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/GlobalEffects.h"

namespace {
constexpr const char* kRecycleName = "RecycleAfterDelay";
}

void Coin::SetDeathAnimation(engine::GameObject* animation) {
    _deathAnimation = animation;
    // Once the coin is picked, a newly assigned animation object keeps its active state.
    if (animation != nullptr && !_pickedUp) animation->SetActive(false);
}

void Coin::Awake() {
    if (engine::GameObject* animation = _deathAnimation.Get()) animation->SetActive(false);
    // Size, lifetime and colour are fixed once here and PickUp adds only the position, so a later
    // SetColor does not reach the burst.
    _emitParams.SetStartSize(kBurstStartSize);
    _emitParams.SetStartLifetime(kBurstStartLifetime);
    _emitParams.SetStartColor(_color);
}

void Coin::Start() {
    if (GlobalEffects* effects = GlobalEffects::Instance()) _pickedUpPS = effects->circlePS();
    if (CoinManager* manager = CoinManager::Instance()) manager->RegisterCoin(*this);
}

void Coin::OnDisable() {
    // Sequences stop with the object; forget the handle so a later pickup can start a new one.
    _recycleSequence = {};
}

void Coin::OnTriggerEnter2D(engine::Collider2D&) { PickUp(); }

void Coin::PickUp() {
    if (_pickedUp) return;
    if (engine::GameObject* animation = _deathAnimation.Get()) animation->SetActive(true);
    if (engine::ParticleSystem* burst = _pickedUpPS.Get()) {
        _emitParams.SetPosition(transform().position());
        burst->Emit(_emitParams, 1);
    }
    // Set before the event, so listeners see IsPickedUp() as true and a nested PickUp returns at
    // once.
    _pickedUp = true;
    CoinWasPickedUpEvent.Raise();

    engine::PooledObject* pooled = GetComponent<engine::PooledObject>();
    if (pooled == nullptr || !pooled->IsPooledCopy()) {
        engine::Object::Destroy(&gameObject(), kRemoveDelay);
        return;
    }
    if (!IsSequenceRunning(_recycleSequence)) _recycleSequence = StartSequence(RecycleAfterDelay(), kRecycleName);
}

engine::Sequence Coin::RecycleAfterDelay() {
    co_await engine::WaitForSeconds{kRemoveDelay};
    // Reset before the coin is parked, so its next use starts unpicked.
    _pickedUp = false;
    if (engine::GameObject* animation = _deathAnimation.Get()) animation->SetActive(false);
    _recycleSequence = {};
    engine::PooledObject* pooled = GetComponent<engine::PooledObject>();
    if (pooled != nullptr && pooled->Pool() != nullptr) {
        pooled->Pool()->Recycle(gameObject());
    } else {
        // Without a pool to return to, the coin is destroyed; the delay has already passed.
        engine::Object::Destroy(&gameObject());
    }
}

void Coin::Describe(engine::TypeInfo<Coin>& t) {
    t.Field("_deathAnimation", &Coin::_deathAnimation).Field("_color", &Coin::_color);
}

DICHROMA_COMPONENT(Coin)
