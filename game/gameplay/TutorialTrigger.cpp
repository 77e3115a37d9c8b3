/*
 * Raises an event carrying this trigger when a collider whose layer is in the mask enters it.
 */
#include "game/gameplay/TutorialTrigger.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/TutorialTriggerManager.h"

void TutorialTrigger::Describe(engine::TypeInfo<TutorialTrigger>& t) {
    t.Field("_ID", &TutorialTrigger::_ID).Field("_playerLayerMask", &TutorialTrigger::_playerLayerMask);
}

DICHROMA_COMPONENT(TutorialTrigger)

void TutorialTrigger::Start() {
    // Registers at most once; without a manager the flag stays false.
    if (_registered) return;
    if (TutorialTriggerManager* manager = TutorialTriggerManager::Instance()) {
        manager->Register(*this);
        _registered = true;
    }
}

void TutorialTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    const int layer = other.gameObject().layer;
    // The range test keeps the shift within 32 bits. A mask of 256 accepts layer 8 (1 << 8 = 256)
    // and rejects layer 9 (512).
    if (layer < 0 || layer > 31 || (_playerLayerMask & (1 << layer)) == 0) return;
    TutorialTriggerWasHitByPlayerEvent.Raise(*this);
}
