#pragma once
// CheckpointManager: remembers the checkpoint the player passed last (one per level scene).
//
//   RegisterCheckpoint(c)   listen to c's hits; the latest hit checkpoint becomes LastCheckpoint
//   LastCheckpoint()        empty until a checkpoint was passed
// The level run teleports the player there on a deadly contact; nothing is saved.
#include "engine/base/Object.h"
#include "game/core/Singleton.h"

class Checkpoint;

namespace engine {
template <class T> class TypeInfo;
}

class CheckpointManager : public Singleton<CheckpointManager> {
public:
    static void Describe(engine::TypeInfo<CheckpointManager>& t);

    Checkpoint* LastCheckpoint() const { return _lastCheckpoint.Get(); }
    void RegisterCheckpoint(Checkpoint& checkpoint);

private:
    void OnCheckpointWasHitByPlayer(Checkpoint& checkpoint);

    engine::Ref<Checkpoint> _lastCheckpoint;
};
