/*
 * Holds device changes between frames: Queue appends until the fixed queue is full, and
 * ApplyPending replays them in arrival order, empties it and re-arms the overflow warning.
 */
#include "engine/input/InputBackend.h"

#include "engine/base/Log.h"

namespace engine {

void InputBackend::ApplyPending(InputState& state) {
    for (int i = 0; i < _pending.count(); ++i) state.Apply(_pending[i]);
    _pending.Clear();
    _overflowReported = false;
}

void InputBackend::Queue(const InputChange& change) {
    if (_pending.Push(change)) return;
    if (!_overflowReported) {
        Log::Warning("Input: more than {} device changes in one frame; dropping the rest", InputChangeQueue::kCapacity);
        _overflowReported = true;
    }
}

} // namespace engine
