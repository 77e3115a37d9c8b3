// InputBackend: where device changes come from (ScriptedInput, SdlInput).
//
// A back end queues changes as they happen; at the start of every frame the input system
// calls ApplyPending, which hands the queue to the InputState in arrival order and empties it.
// So a key pressed between two frames is "down" in exactly the next frame.
// The queue has fixed room (InputChangeQueue::kCapacity); changes beyond it are dropped with
// one warning per overflowing frame.
#pragma once

#include "engine/input/InputState.h"

namespace engine {

class InputBackend {
public:
    virtual ~InputBackend() = default;

    virtual void ApplyPending(InputState& state);
    int pendingCount() const { return _pending.count(); }

protected:
    void Queue(const InputChange& change);

    InputChangeQueue _pending;
    bool _overflowReported = false;
};

} // namespace engine
