/*
 * Subscribes to registered checkpoints and keeps the one that raised its hit event last, so
 * entering an earlier checkpoint again makes it current.
 */
#include "game/gameplay/CheckpointManager.h"

#include "engine/data/Reflection.h"
#include "game/gameplay/Checkpoint.h"

void CheckpointManager::RegisterCheckpoint(Checkpoint& checkpoint) {
    checkpoint.CheckpointWasHitByPlayerEvent.Add(this, &CheckpointManager::OnCheckpointWasHitByPlayer);
}

void CheckpointManager::OnCheckpointWasHitByPlayer(Checkpoint& checkpoint) { _lastCheckpoint = &checkpoint; }

void CheckpointManager::Describe(engine::TypeInfo<CheckpointManager>&) {}

DICHROMA_COMPONENT(CheckpointManager)
