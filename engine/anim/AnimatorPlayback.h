#pragma once
// AnimatorPlayback: one Animator's run of its state machine (internal to engine/anim). Everything
// is sized at Bind; Advance then allocates nothing: clip curves write through resolved slots, the
// parameters are read by index, events wait in a list whose room is kept.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Object.h"

namespace engine {

class AnimatorPlayback {
public:
    AnimatorPlayback(Animator& owner, const AnimatorController& controller) : _owner(owner), _controller(controller) {}

    const AnimatorController& controller() const { return _controller; }

    // Resolves every curve and event against the owner's hierarchy (errors logged), reads the
    // defaults, sets the layer weights and puts the layers in their default states. Parameters
    // take their defaults: all of them with `resetParameters`, else only those never written.
    void Bind(bool resetParameters);
    // Writes the defaults read at Bind back to the fields.
    void RestoreDefaults();
    void ResetStates();

    // Steps by dt seconds of animator time (dt × speed): transitions, blends, clip times; then
    // writes the values and fires the events passed.
    void Advance(float dt);

    bool Play(int stateHash, int layer, float normalizedTime);
    AnimatorStateInfo Info(int layer, bool next) const;
    bool InTransition(int layer) const;

private:
    struct Slot {
        Ref<Object> target;
        const AnimatedProperty* property = nullptr;
        std::ptrdiff_t offset = 0;
        float defaults[4] = {};
        float base[4] = {};
        float final[4] = {};
        float a[4] = {};
        float b[4] = {};
        uint8_t finalMask = 0, aMask = 0, bMask = 0;
        bool live = false;
    };
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        int firstLink = 0;   // into _links, one per curve of the clip
        int firstEvent = 0;  // into _eventOk, one per event of the clip
    };
    struct Link {
        int slot = -1;  // -1: the curve did not bind
        uint8_t channel = 0;
    };
    struct LayerSlot {
        int slot;
        uint8_t mask;  // the channels some clip of the layer animates
    };
    struct LayerRun {
        int current = 0;
        float time = 0.0f;  // seconds of state time, counting on past the clip's end
        bool fresh = true;  // the next advance also fires events at exactly `time`
        int next = -1;      // the state a blend leads to, or -1
        float nextTime = 0.0f;
        bool nextFresh = true;
        float progress = 0.0f;  // seconds of the blend run
        float duration = 0.0f;
    };

    int ClipBindingOf(int layer, int state) const { return _stateClips[_stateClipStart[static_cast<size_t>(layer)] + static_cast<size_t>(state)]; }
    float StateLength(int layer, int state) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    // Seconds of animator time until the transition may fire (0: now), or a negative number when
    // its exit time cannot be reached (a state of speed 0). `exitStateTime` receives the state time
    // of the exit point (or the state's time now when there is none to wait for).
    float ExitDelay(const AnimatorTransition& transition, int layer, float& exitStateTime) const;
    void StepLayer(int layer, float dt);
    // Plays `state` on by dt seconds of animator time, or to `endTime` (state seconds) when given:
    // a state left at its exit point has played exactly to it, whatever the rounding of dt.
    void AdvanceState(int layer, int state, float& time, bool& fresh, float dt, float endTime = -1.0f);
    void StartTransition(int layer, const AnimatorTransition& transition);
    void QueueEvents(int binding, float from, float to, bool inclusive);
    void Sample(int binding, float clipTime, bool intoA);
    void Evaluate();
    void Dispatch();
    void ResetParameter(size_t i);

    Animator& _owner;
    const AnimatorController& _controller;
    std::vector<Slot> _slots;
    std::vector<ClipBinding> _clips;
    std::vector<Link> _links;
    std::vector<uint8_t> _eventOk;
    std::vector<int> _stateClips;       // per layer and state: index into _clips, or -1
    std::vector<size_t> _stateClipStart;  // per layer: its first entry in _stateClips
    std::vector<std::vector<LayerSlot>> _layerSlots;
    std::vector<LayerRun> _layers;
    std::vector<int> _parameterIndex;  // per controller parameter: index in the owner's block, or -1
    std::vector<const AnimationEvent*> _pending;
    bool _eventsDropped = false;
};

}  // namespace engine
