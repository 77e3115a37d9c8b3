/*
 * Registers with the manager at start and turns trigger entries by shapes on the chosen layers
 * into an event.
 */
#include "game/gameplay/Checkpoint.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "game/gameplay/CheckpointManager.h"

void Checkpoint::Start() {
    if (CheckpointManager* manager = CheckpointManager::Instance()) manager->RegisterCheckpoint(*this);
}

void Checkpoint::OnTriggerEnter2D(engine::Collider2D& other) {
    // A shape on layer 8 tests bit 256 of the mask; the default mask 0 matches no layer.
    if ((_playerLayerMask & (1 << other.gameObject().layer)) == 0) return;
    CheckpointWasHitByPlayerEvent.Raise(*this);
}

void Checkpoint::Describe(engine::TypeInfo<Checkpoint>& t) {
    t.Field("_playerLayerMask", &Checkpoint::_playerLayerMask).Field("_tessilColor", &Checkpoint::_tessilColor);
}

DICHROMA_COMPONENT(Checkpoint)
