/*
 * Plays a controller's state machine on the object of one Animator. Bind comes first: it resolves
 * the clips' curves and events into flat tables that the other methods index without searching.
 * Advance then steps each layer, which moves state times, fires transitions and queues events,
 * lets Evaluate mix the sampled curves of all layers and write the changed fields, and calls the
 * queued events through Dispatch. Parameter values live in the Animator and are reached through
 * _parameterIndex; the run of each layer lives in _layers.
 */
#include "engine/anim/AnimatorPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/data/SceneDocument.h"

namespace engine {

namespace {

constexpr int kMaxTransitionsPerStep = 16;    // guards zero-time loops between states
constexpr int kMaxLoopsPerAdvance = 4;        // events of at most this many loops per advance
constexpr size_t kEventRoom = 64;             // events waiting for one advance's dispatch

// Uses the same wording as MethodInfo::argumentKind, so both halves of the mismatch message in
// EventFits read alike.
const char* ArgumentName(AnimationEvent::ArgumentKind kind) {
    switch (kind) {
        case AnimationEvent::ArgumentKind::None: return "no argument";
        case AnimationEvent::ArgumentKind::Bool: return "a bool";
        case AnimationEvent::ArgumentKind::Int:
        case AnimationEvent::ArgumentKind::Float: return "a number";
        case AnimationEvent::ArgumentKind::String: return "a string";
    }
    return "?";
}

// Whether a method taking `expected` (MethodInfo::argumentKind) can be called with the event's
// argument; the number conversions themselves are checked by the call.
bool ArgumentFits(const std::string& expected, AnimationEvent::ArgumentKind given) {
    using Kind = AnimationEvent::ArgumentKind;
    if (expected.empty()) return true;  // a method without a parameter ignores the argument
    if (expected == "a string") return given == Kind::String;
    // Bools and numbers stand in for each other: an event with the int 1 may call a method that
    // takes a bool.
    if (expected == "a number" || expected == "a bool") return given == Kind::Bool || given == Kind::Int || given == Kind::Float;
    // An event has no argument kind for these types, so not even an event without an argument
    // fits.
    if (expected == "a Vector2" || expected == "a Vector3" || expected == "a Color") return false;
    return given == Kind::None;  // an object pointer: called with null
}

// Checks that some component of `object` has the event's method and takes its argument; the
// reason in `error` otherwise.
bool EventFits(const GameObject& object, const AnimationEvent& event, std::string& error) {
    // Looks at all components, not just the first with the method: one that takes a different
    // argument refuses the event even if an earlier one fitted. Components without a type
    // description are passed over.
    bool found = false;
    for (int i = 0; i < object.componentCount(); ++i) {
        const TypeDescription* description = TypeRegistry::FindFor(*object.GetComponentAt(i));
        const MethodInfo* method = description != nullptr ? description->FindMethod(event.function) : nullptr;
        if (method == nullptr) continue;
        found = true;
        if (!ArgumentFits(method->argumentKind, event.argumentKind)) {
            error = "method '" + event.function + "' of " + description->name + " takes " + method->argumentKind +
                    ", the event gives " + ArgumentName(event.argumentKind);
            return false;
        }
    }
    if (!found) error = "no component of object '" + ObjectPath(object) + "' has a method '" + event.function + "'";
    return found;
}

}  // namespace

// ---- binding -----------------------------------------------------------------------------------

void AnimatorPlayback::Bind(bool resetParameters) {
    // Rebuilds all tables from the controller and puts the layers back to their default states. A
    // curve or event that cannot be bound is logged and skipped at playback, but keeps its place
    // in the tables. The write-defaults values are read from the targets here, so whatever a field
    // holds at this moment is what it later returns to.
    _slots.clear();
    _clips.clear();
    _links.clear();
    _eventOk.clear();
    _stateClips.clear();
    _stateClipStart.clear();
    _layerSlots.assign(_controller.layers.size(), {});
    _layers.assign(_controller.layers.size(), LayerRun{});
    GameObject& root = _owner.gameObject();
    const std::string objectPath = ObjectPath(root);

    for (size_t li = 0; li < _controller.layers.size(); ++li) {
        const AnimatorLayer& layer = _controller.layers[li];
        // _stateClips is one flat list over all layers. With layers of 3 and 2 states the starts
        // are 0 and 3, and state 1 of the second layer sits at 4. An empty state adds -1 to keep
        // the positions right.
        _stateClipStart.push_back(_stateClips.size());
        for (const AnimatorState& state : layer.states) {
            if (state.clip == nullptr) {
                _stateClips.push_back(-1);
                continue;
            }
            int found = -1;
            // States that share a clip share its binding, across layers too, so a missing child is
            // logged once, under the first state that uses the clip.
            for (size_t c = 0; c < _clips.size(); ++c)
                if (_clips[c].clip == state.clip) found = static_cast<int>(c);
            if (found < 0) {
                // First use of the clip: bind its curves and check its events, once.
                const AnimationClip& clip = *state.clip;
                const std::string where = _controller.displayPath + ": state '" + state.name + "': clip '" + state.clipName +
                                          "'" + (clip.displayPath.empty() || state.clipName == "<inline>" ? "" : " (" + clip.displayPath + ")");
                ClipBinding binding;
                binding.clip = &clip;
                // Curve i of the clip is found at firstLink + i and event i at firstEvent + i,
                // which is why the loops below push exactly one entry for each curve and event.
                binding.firstLink = static_cast<int>(_links.size());
                binding.firstEvent = static_cast<int>(_eventOk.size());
                for (const AnimationClipCurve& curve : clip.curves) {
                    Link link;
                    const std::string curveWhere = where + ": curve (path '" + curve.path + "', type '" + curve.property.typeName() +
                                                   "', field '" + curve.property.field() + "')";
                    // An empty path means the animator's own object.
                    Transform* child = curve.path.empty() ? &root.transform() : root.transform().Find(curve.path);
                    if (child == nullptr) {
                        Log::Error("{}: object '{}' has no child '{}'", curveWhere, objectPath, curve.path);
                        // The unbound link fills the curve's place; Sample sees its negative slot
                        // and passes over it.
                        _links.push_back(link);
                        continue;
                    }
                    std::string error;
                    std::ptrdiff_t offset = 0;
                    Object* target = curve.property.Bind(child->gameObject(), offset, error);
                    if (target == nullptr) {
                        Log::Error("{}: {}", curveWhere, error);
                        _links.push_back(link);
                        continue;
                    }
                    // Curves that drive the same field of the same object share a slot, whichever
                    // clip or layer they come from. That is what lets Evaluate blend states and
                    // layers into one value; the link's channel tells which component of the field
                    // a curve drives.
                    for (size_t s = 0; s < _slots.size(); ++s) {
                        if (_slots[s].target.Get() == target && _slots[s].property->SameField(curve.property)) link.slot = static_cast<int>(s);
                    }
                    if (link.slot < 0) {
                        Slot slot;
                        slot.target = target;
                        // Borrowed from the clip, so the clip must outlive this binding.
                        slot.property = &curve.property;
                        slot.offset = offset;
                        // Read once, when the slot is made and before this binding has written to
                        // the field.
                        curve.property.Read(*target, offset, slot.defaults);
                        link.slot = static_cast<int>(_slots.size());
                        _slots.push_back(slot);
                    }
                    link.channel = static_cast<uint8_t>(curve.property.channel());
                    _links.push_back(link);
                }
                for (const AnimationEvent& event : clip.events) {
                    std::string error;
                    const bool ok = EventFits(root, event, error);
                    if (!ok) Log::Error("{}: event '{}' at {:g} s: {}", where, event.function, event.time, error);
                    _eventOk.push_back(ok ? 1 : 0);
                }
                found = static_cast<int>(_clips.size());
                _clips.push_back(binding);
            }
            _stateClips.push_back(found);
            // The channels this layer animates, for write defaults.
            const ClipBinding& binding = _clips[static_cast<size_t>(found)];
            std::vector<LayerSlot>& slots = _layerSlots[li];
            // Collects the channels that any state of this layer animates, one bit each: channels
            // 0 and 2 give 1 | 4 = 5. Evaluate needs the union, because a state without a curve
            // for a channel may still have to write its default.
            for (size_t i = 0; i < binding.clip->curves.size(); ++i) {
                const Link& link = _links[static_cast<size_t>(binding.firstLink) + i];
                if (link.slot < 0) continue;
                auto it = std::find_if(slots.begin(), slots.end(), [&](const LayerSlot& s) { return s.slot == link.slot; });
                if (it == slots.end()) slots.push_back({link.slot, static_cast<uint8_t>(1u << link.channel)});
                else it->mask = static_cast<uint8_t>(it->mask | (1u << link.channel));
            }
        }
    }
    _parameterIndex.clear();
    std::vector<bool> written;
    for (const AnimatorParameterInfo& declared : _controller.parameters) {
        // Asked before ParameterIndex is called for the same parameter, so it tells whether the
        // animator already had a value for it before this bind.
        written.push_back(_owner.Find(declared.id) != nullptr);
        _parameterIndex.push_back(_owner.ParameterIndex(declared.id, declared.kind));
    }
    _pending.clear();
    // QueueEvents stops at kEventRoom entries, so queueing does not have to reallocate during an
    // advance.
    _pending.reserve(kEventRoom);
    for (size_t i = 0; i < _controller.parameters.size(); ++i) {
        // With resetParameters false, values set before the bind survive and just the parameters
        // that were missing get their defaults.
        if (resetParameters || !written[i]) ResetParameter(i);
    }
    // Starts at 1 because Evaluate ignores the stored weight of layer 0. Weights set earlier on
    // the animator are overwritten.
    for (size_t li = 1; li < _controller.layers.size(); ++li)
        _owner.SetLayerWeight(static_cast<int>(li), _controller.layers[li].weight);
    ResetStates();
}

void AnimatorPlayback::RestoreDefaults() {
    // Writes all channels of a field, also those without a curve: 3 channels give the mask (1 <<
    // 3) - 1 = 7. Targets that no longer exist are skipped.
    for (Slot& slot : _slots) {
        if (Object* target = slot.target.Get())
            slot.property->Write(*target, slot.offset, slot.defaults, static_cast<uint8_t>((1u << slot.property->channelCount()) - 1));
    }
}

void AnimatorPlayback::ResetStates() {
    // A fresh LayerRun drops the running blend and the state time. Parameters and field values are
    // left as they are.
    for (size_t li = 0; li < _layers.size(); ++li) {
        _layers[li] = LayerRun{};
        _layers[li].current = _controller.layers[li].defaultState;
    }
}

void AnimatorPlayback::ResetParameter(size_t i) {
    // Fills all three forms of the value, so it does not matter which one a reader picks: an int
    // default of 2 gives 2.0, 2 and true. A trigger comes out unset. A negative index means the
    // parameter has no entry in the animator.
    const int index = _parameterIndex[i];
    if (index < 0) return;
    Animator::Parameter& p = _owner._parameters[static_cast<size_t>(index)];
    const float d = _controller.parameters[i].defaultValue;
    p.floatValue = d;
    p.intValue = static_cast<int>(d);
    p.boolValue = p.kind != Animator::ParameterKind::Trigger && d != 0.0f;
}

// ---- stepping ----------------------------------------------------------------------------------

float AnimatorPlayback::StateLength(int layer, int state) const {
    const AnimatorState& s = _controller.layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    // ExitDelay and Info divide by this, so it has to stay above zero.
    return s.clip != nullptr ? s.clip->EffectiveLength() : 1.0f;
}

bool AnimatorPlayback::ConditionsHold(const AnimatorTransition& transition) const {
    using Mode = AnimatorCondition::Mode;
    // All conditions must hold. An empty list counts as holding, which is how a transition with
    // just an exit time gets through.
    for (const AnimatorCondition& c : transition.conditions) {
        const int index = _parameterIndex[static_cast<size_t>(c.parameter)];
        // Refusing here also protects StartTransition, which uses the same index unchecked.
        if (index < 0) return false;
        const Animator::Parameter& p = _owner._parameters[static_cast<size_t>(index)];
        bool holds = false;
        switch (c.mode) {
            case Mode::If: holds = p.boolValue; break;
            case Mode::IfNot: holds = !p.boolValue; break;
            case Mode::Greater:
                // Ints are compared as floats, so a fractional threshold works: Count 3 is greater
                // than 2.5.
                holds = p.kind == Animator::ParameterKind::Int ? static_cast<float>(p.intValue) > c.threshold : p.floatValue > c.threshold;
                break;
            case Mode::Less:
                holds = p.kind == Animator::ParameterKind::Int ? static_cast<float>(p.intValue) < c.threshold : p.floatValue < c.threshold;
                break;
            case Mode::Equals: holds = static_cast<float>(p.intValue) == c.threshold; break;
            case Mode::NotEqual: holds = static_cast<float>(p.intValue) != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

float AnimatorPlayback::ExitDelay(const AnimatorTransition& transition, int layer, float& exitStateTime) const {
    const LayerRun& run = _layers[static_cast<size_t>(layer)];
    // Returns the seconds until the transition may leave the current state: 0 for right now, -1 if
    // the exit point cannot be reached. `exitStateTime` gets the state time at that moment, so the
    // caller can land on it exactly instead of adding up rounded steps.
    exitStateTime = run.time;
    if (!transition.hasExitTime) return 0.0f;
    const AnimatorState& state = _controller.layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.current)];
    const float length = StateLength(layer, run.current);
    const float n = run.time / length;
    float target = transition.exitTime;
    // An exit time of 1 or more on a looping state is not repeated: once the state has played that
    // far it stays reached.
    if (state.clip != nullptr && state.clip->loop && target < 1.0f) {
        // That point of every loop: the next one at or after now.
        target += std::floor(n);
        // With exitTime 0.25 and n = 2.6 the target is first 2.25, which has passed, so it becomes
        // 3.25.
        if (target < n) target += 1.0f;
    }
    // Also when n rounds up to the target while the time is a hair short of it.
    exitStateTime = std::max(run.time, target * length);
    if (n >= target) return 0.0f;
    // A stopped state gets no closer to its exit point, and dividing by its speed would fail.
    if (!(state.speed > 0.0f)) return -1.0f;
    // From normalised to real time: n = 0.5, target 1, length 2 s and speed 2 leave 0.5 * 2 / 2 =
    // 0.5 s.
    return (target - n) * length / state.speed;
}

void AnimatorPlayback::QueueEvents(int bindingIndex, float from, float to, bool inclusive) {
    // Queues the events the state time passed on its way from `from` to `to`. The start is left
    // out unless `inclusive`, because consecutive advances share that point and an event on it
    // would be called twice. A state that has just begun passes true, so that an event at time 0
    // is not missed.
    const ClipBinding& binding = _clips[static_cast<size_t>(bindingIndex)];
    const AnimationClip& clip = *binding.clip;
    if (clip.events.empty() || to < from) return;
    const auto queue = [&](size_t i) {
        if (!_eventOk[static_cast<size_t>(binding.firstEvent) + i]) return;
        if (_pending.size() < kEventRoom) {
            _pending.push_back(&clip.events[i]);
        } else if (!_eventsDropped) {
            // The flag keeps the warning from being logged again for each further event.
            _eventsDropped = true;
            Log::Warning("Animator on '{}': more than {} animation events in one advance; the rest are skipped",
                         _owner.gameObject().name, kEventRoom);
        }
    };
    const auto passes = [&](float t) { return inclusive ? (t >= from && t <= to) : (t > from && t <= to); };
    if (!clip.loop || clip.length <= 0.0f) {
        for (size_t i = 0; i < clip.events.size(); ++i)
            if (passes(clip.events[i].time)) queue(i);
        return;
    }
    const float length = clip.length;
    // State time runs on across loops, so each loop's events are shifted by its start. With length
    // 2, an event at 0.5 and a step from 1 to 4.6, the loops 0 to 2 give 0.5, 2.5 and 4.5, and the
    // last two are queued.
    float cycle = std::floor(from / length);
    const float last = std::floor(to / length);
    // After a very long step the oldest loops are dropped: from loop 0 to loop 10 the count starts
    // at 10 - 3 = 7.
    cycle = std::max(cycle, last - static_cast<float>(kMaxLoopsPerAdvance - 1));
    for (; cycle <= last; cycle += 1.0f) {
        for (size_t i = 0; i < clip.events.size(); ++i)
            if (passes(cycle * length + clip.events[i].time)) queue(i);
    }
}

void AnimatorPlayback::AdvanceState(int layer, int state, float& time, bool& fresh, float dt, float endTime) {
    const AnimatorState& s = _controller.layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    const float from = time;
    // A non-negative endTime is taken as the exact time to reach, and dt is then ignored. The max
    // keeps the time from running backwards, which QueueEvents would answer with no events.
    time = endTime >= 0.0f ? std::max(time, endTime) : time + dt * s.speed;
    const int binding = ClipBindingOf(layer, state);
    if (binding >= 0) QueueEvents(binding, from, time, fresh);
    // Cleared even when no time passed, since the events at the starting point have had their
    // turn.
    fresh = false;
}

void AnimatorPlayback::StartTransition(int layer, const AnimatorTransition& transition) {
    // Consumes the triggers this transition asked for; others stay set. Call it right after
    // ConditionsHold accepted the transition, which guarantees valid indices.
    for (const AnimatorCondition& c : transition.conditions) {
        const int index = _parameterIndex[static_cast<size_t>(c.parameter)];
        Animator::Parameter& p = _owner._parameters[static_cast<size_t>(index)];
        if (p.kind == Animator::ParameterKind::Trigger) p.boolValue = false;
    }
    LayerRun& run = _layers[static_cast<size_t>(layer)];
    run.next = transition.destination;
    // The offset is a fraction of the destination's length: 0.5 into a 2 s clip starts at 1 s.
    run.nextTime = transition.offset * StateLength(layer, transition.destination);
    // When started part-way in, an event exactly at the starting point is not called.
    run.nextFresh = run.nextTime == 0.0f;
    run.progress = 0.0f;
    // With fixedDuration false the duration is a fraction of the source's length, 0.25 of 2 s
    // being 0.5 s. run.current is still the source here.
    run.duration = transition.fixedDuration ? transition.duration : transition.duration * StateLength(layer, run.current);
}

void AnimatorPlayback::StepLayer(int layer, float dt) {
    // Spends the step in pieces, so one long step can finish a state, blend and play on. With dt
    // 0.5, an exit 0.2 away and a blend of 0.1, the source plays 0.2, both states play 0.1, and
    // the destination plays the last 0.2.
    LayerRun& run = _layers[static_cast<size_t>(layer)];
    const AnimatorLayer& layerData = _controller.layers[static_cast<size_t>(layer)];
    float remaining = dt > 0.0f && std::isfinite(dt) ? dt : 0.0f;  // a NaN or infinite step would poison the times
    for (int fired = 0;;) {
        if (run.next >= 0) {
            // A blend of duration 0 gives a step of 0 and ends at once. AdvanceState still runs
            // for the destination, which queues its events at time 0.
            const float step = std::min(remaining, std::max(run.duration - run.progress, 0.0f));
            AdvanceState(layer, run.current, run.time, run.fresh, step);
            AdvanceState(layer, run.next, run.nextTime, run.nextFresh, step);
            run.progress += step;
            remaining -= step;
            if (run.progress < run.duration) return;
            // The destination takes over with the time it gathered during the blend, not from its
            // beginning.
            run.current = run.next;
            run.time = run.nextTime;
            run.fresh = run.nextFresh;
            run.next = -1;
            continue;  // the destination's own transitions may fire in what is left
        }
        const AnimatorTransition* chosen = nullptr;
        float chosenDelay = 0.0f;
        float chosenStateTime = 0.0f;
        const auto consider = [&](const AnimatorTransition& t, bool anyState) {
            // Without this, an any-state transition whose condition stays true would keep
            // restarting its own destination. A state's own transition back to itself is not held
            // back.
            if (anyState && t.destination == run.current && !t.canTransitionToSelf) return;
            if (!ConditionsHold(t)) return;
            float stateTime = 0.0f;
            const float delay = ExitDelay(t, layer, stateTime);
            // Exit points beyond this step are left to a later one, when the conditions are tested
            // anew.
            if (delay < 0.0f || delay > remaining) return;
            // The earliest exit wins. The strict comparison leaves a tie to the one considered
            // first: any-state transitions in list order, then the state's own.
            if (chosen == nullptr || delay < chosenDelay) {
                chosen = &t;
                chosenDelay = delay;
                chosenStateTime = stateTime;
            }
        };
        // Once the limit is reached nothing is chosen, so the rest of the step plays in the
        // current state and the loop ends.
        if (fired < kMaxTransitionsPerStep) {
            for (const AnimatorTransition& t : layerData.anyState) consider(t, true);
            for (const AnimatorTransition& t : layerData.states[static_cast<size_t>(run.current)].transitions) consider(t, false);
        }
        if (chosen == nullptr) {
            AdvanceState(layer, run.current, run.time, run.fresh, remaining);
            return;
        }
        // Plays the source up to its exit point first, so events before that point are still
        // queued.
        AdvanceState(layer, run.current, run.time, run.fresh, chosenDelay, chosenStateTime);
        remaining -= chosenDelay;
        StartTransition(layer, *chosen);
        ++fired;
    }
}

// ---- writing values ----------------------------------------------------------------------------

void AnimatorPlayback::Sample(int bindingIndex, float seconds, bool intoA) {
    // Evaluates the clip's curves into side a (the current state) or side b (the destination) of
    // their slots and marks the channels written. The caller clears the masks beforehand, or
    // values from another layer would be taken for this one's.
    const ClipBinding& binding = _clips[static_cast<size_t>(bindingIndex)];
    const AnimationClip& clip = *binding.clip;
    const float t = clip.ClipTime(seconds);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const Link& link = _links[static_cast<size_t>(binding.firstLink) + i];
        if (link.slot < 0) continue;
        Slot& slot = _slots[static_cast<size_t>(link.slot)];
        const float v = clip.curves[i].curve.Evaluate(t);
        if (intoA) {
            slot.a[link.channel] = v;
            slot.aMask = static_cast<uint8_t>(slot.aMask | (1u << link.channel));
        } else {
            slot.b[link.channel] = v;
            slot.bMask = static_cast<uint8_t>(slot.bMask | (1u << link.channel));
        }
    }
}

void AnimatorPlayback::Evaluate() {
    // The fields are read anew each time, so changes made by other code since the last advance
    // serve as the base under the layers.
    for (Slot& slot : _slots) {
        slot.finalMask = 0;
        Object* target = slot.target.Get();
        slot.live = target != nullptr;
        if (slot.live) slot.property->Read(*target, slot.offset, slot.base);
    }
    for (size_t li = 0; li < _layers.size(); ++li) {
        const float weight = li == 0 ? 1.0f : _owner.GetLayerWeight(static_cast<int>(li));
        // A layer without weight writes nothing, not even defaults, but StepLayer has still moved
        // its states and queued its events.
        if (weight <= 0.0f) continue;
        const LayerRun& run = _layers[li];
        const AnimatorLayer& layerData = _controller.layers[li];
        // Slots are shared between layers, so the marks of the layer below must go before this one
        // samples.
        for (const LayerSlot& ls : _layerSlots[li]) {
            Slot& slot = _slots[static_cast<size_t>(ls.slot)];
            slot.aMask = 0;
            slot.bMask = 0;
        }
        const int currentClip = ClipBindingOf(static_cast<int>(li), run.current);
        if (currentClip >= 0) Sample(currentClip, run.time, true);
        const bool blending = run.next >= 0;
        float blend = 0.0f;
        bool nextWritesDefaults = false;
        if (blending) {
            const int nextClip = ClipBindingOf(static_cast<int>(li), run.next);
            if (nextClip >= 0) Sample(nextClip, run.nextTime, false);
            // A zero duration counts as fully blended, which also avoids dividing by zero.
            blend = run.duration > 0.0f ? std::clamp(run.progress / run.duration, 0.0f, 1.0f) : 1.0f;
            nextWritesDefaults = layerData.states[static_cast<size_t>(run.next)].writeDefaults;
        }
        const bool currentWritesDefaults = layerData.states[static_cast<size_t>(run.current)].writeDefaults;
        for (const LayerSlot& ls : _layerSlots[li]) {
            Slot& slot = _slots[static_cast<size_t>(ls.slot)];
            if (!slot.live) continue;
            for (int c = 0; c < slot.property->channelCount(); ++c) {
                const uint8_t bit = static_cast<uint8_t>(1u << c);
                if (!(ls.mask & bit)) continue;
                // What this layer builds on: the result of the layers below if they wrote the
                // channel, otherwise the value just read.
                const float lower = (slot.finalMask & bit) ? slot.final[c] : slot.base[c];
                const bool hasA = slot.aMask & bit;
                float value = 0.0f;
                if (!blending) {
                    if (hasA) value = slot.a[c];
                    else if (currentWritesDefaults) value = slot.defaults[c];
                    else continue;
                } else {
                    const bool hasB = slot.bMask & bit;
                    // Neither state has a curve for the channel and neither restores defaults, so
                    // the layer leaves it alone.
                    if (!hasA && !hasB && !currentWritesDefaults && !nextWritesDefaults) continue;
                    // A side without a curve contributes the default or, with writeDefaults off,
                    // the value from below. Going from a curve value of 2 to a default of 0 at
                    // blend 0.25 gives 2 + (0 - 2) * 0.25 = 1.5.
                    const float from = hasA ? slot.a[c] : currentWritesDefaults ? slot.defaults[c] : lower;
                    const float to = hasB ? slot.b[c] : nextWritesDefaults ? slot.defaults[c] : lower;
                    value = from + (to - from) * blend;
                }
                // Pulls the lower value towards this layer's: 10 below, 20 here and weight 0.3
                // give 13. Weights above 1 act like 1.
                slot.final[c] = weight >= 1.0f ? value : lower + (value - lower) * weight;
                slot.finalMask = static_cast<uint8_t>(slot.finalMask | bit);
            }
        }
    }
    for (Slot& slot : _slots) {
        if (!slot.live || slot.finalMask == 0) continue;
        // Writes just the channels that differ from what was read, so a field at rest causes no
        // writes.
        uint8_t changed = 0;
        for (int c = 0; c < slot.property->channelCount(); ++c) {
            const uint8_t bit = static_cast<uint8_t>(1u << c);
            if ((slot.finalMask & bit) && slot.final[c] != slot.base[c]) changed = static_cast<uint8_t>(changed | bit);
        }
        if (changed == 0) continue;
        // A write may destroy or deactivate things (an "active" curve); look the target up again.
        if (Object* target = slot.target.Get()) slot.property->Write(*target, slot.offset, slot.final, changed);
    }
}

void AnimatorPlayback::Dispatch() {
    if (_pending.empty()) return;
    // The calls may advance, rebind or destroy this animator: work from a copy on the stack.
    const AnimationEvent* events[kEventRoom];
    // Bounds the copy to the fixed array.
    const size_t count = std::min(_pending.size(), kEventRoom);
    std::copy_n(_pending.begin(), count, events);
    // Emptied before the first call, so a nested advance neither repeats these events nor has its
    // own wiped afterwards.
    _pending.clear();
    Ref<Animator> self(&_owner);
    GameObject* object = &_owner.gameObject();
    for (size_t i = 0; i < count; ++i) {
        // Tested before each call, because the previous one may have destroyed the animator; the
        // remaining events are then dropped. From here on the loop uses locals and no members, as
        // the playback may be gone too.
        if (!self) return;
        SendMessage(*object, events[i]->function, events[i]->argument());
    }
}

void AnimatorPlayback::Advance(float dt) {
    // Layers step in order and share the parameters, so a trigger consumed by layer 0 is no longer
    // seen by layer 1 in the same advance. Writing comes before the events, so the called methods
    // find the new values in place.
    for (size_t li = 0; li < _layers.size(); ++li) StepLayer(static_cast<int>(li), dt);
    Evaluate();
    Dispatch();  // last: the playback may be gone after it
}

// ---- control and queries -----------------------------------------------------------------------

bool AnimatorPlayback::Play(int stateHash, int layer, float normalizedTime) {
    // Jumps to the state without a blend. A negative layer means the first layer that has a state
    // with this hash. If none is found nothing changes and the result is false. Fields are not
    // written until the next Evaluate.
    int state = -1;
    if (layer < 0) {
        for (size_t li = 0; li < _controller.layers.size() && state < 0; ++li) {
            state = _controller.FindState(static_cast<int>(li), stateHash);
            if (state >= 0) layer = static_cast<int>(li);
        }
    } else {
        state = _controller.FindState(layer, stateHash);
    }
    if (state < 0) return false;
    LayerRun& run = _layers[static_cast<size_t>(layer)];
    // Drops a running blend along with the old state.
    run = LayerRun{};
    run.current = state;
    // Negative, NaN and infinite times all start the state at 0.
    const float n = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0f;
    run.time = n * StateLength(layer, state);
    // At time 0 the events there are still due and get queued by the next advance.
    run.fresh = run.time == 0.0f;
    return true;
}

AnimatorStateInfo AnimatorPlayback::Info(int layer, bool next) const {
    AnimatorStateInfo info;
    // An unknown layer, or asking for the next state while no blend runs, gives a default
    // AnimatorStateInfo.
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return info;
    const LayerRun& run = _layers[static_cast<size_t>(layer)];
    const int state = next ? run.next : run.current;
    if (state < 0) return info;
    const AnimatorState& s = _controller.layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    info.nameHash = s.nameHash;
    info.length = StateLength(layer, state);
    // Not wrapped: 2.5 on a looping state means halfway through its third loop.
    info.normalizedTime = (next ? run.nextTime : run.time) / info.length;
    info.speed = s.speed;
    info.loop = s.clip != nullptr && s.clip->loop;
    return info;
}

bool AnimatorPlayback::InTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(_layers.size()) && _layers[static_cast<size_t>(layer)].next >= 0;
}

}  // namespace engine
