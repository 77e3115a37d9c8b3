/*
 * Holds an animator's parameters and layer weights, and drives its state machine through an
 * AnimatorPlayback that exists only while a controller is bound. Awake binds the controller;
 * OnEnable and OnDisable keep the animator in a shared list, which the engine's frame step walks
 * through AdvanceAll. Each Update moves the clock, advances the playback and then raises
 * DidAdvanceEvent. Parameters live here and not in the playback, so they can be written before
 * binding and outlast a change of controller.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorPlayback.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/System.h"
#include "engine/base/Time.h"
#include "engine/data/Reflection.h"

namespace engine {

namespace {

// Enabled animators in the order they were enabled; advanced once per frame. While they advance,
// one that is disabled leaves a null behind (removed after the pass), so no other is skipped.
std::vector<Animator*>& EnabledAnimators() {
    static std::vector<Animator*> animators;
    return animators;
}
bool gAdvancing = false;
// Set when a slot was nulled during a pass; tells AdvanceAll that the list needs compacting.
bool gLeftDuringAdvance = false;

const char* KindName(Animator::ParameterKind kind) {
    switch (kind) {
        case Animator::ParameterKind::Float: return "float";
        case Animator::ParameterKind::Bool: return "bool";
        case Animator::ParameterKind::Int: return "int";
        case Animator::ParameterKind::Trigger: return "trigger";
    }
    return "?";
}

// Advances the animators at frame step 5, between Update and LateUpdate.
class AnimatorSystem : public EngineSystem {
public:
    void AdvanceAnimators(float dt) override { Animator::AdvanceAll(dt); }
    void OnReset() override {
        EnabledAnimators().clear();
        gAdvancing = false;
        gLeftDuringAdvance = false;
        AnimatorController::UnloadAll();
    }
};

// Called from both Awake and OnEnable, so neither depends on the other having run first.
void EnsureAnimatorSystem() {
    static AnimatorSystem system;
    Systems::Add(&system);  // ignored once added
}

}  // namespace

void Animator::Describe(TypeInfo<Animator>& t) {
    t.Field("controller", &Animator::controller).Field("updateMode", &Animator::updateMode).Field("speed", &Animator::speed);
}

// Compares hashes, not text, so a state's name must be hashed with StringToHash to be found here.
bool AnimatorStateInfo::IsName(std::string_view name) const { return nameHash == Animator::StringToHash(name); }

// The playback, the awake and registered flags, the advance count and the event's listeners are
// left at their initial values. With `_registered` false, the copy's own OnEnable can add it to
// the list.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      controller(other.controller),
      updateMode(other.updateMode),
      speed(other.speed),
      _parameters(other._parameters),
      _time(other._time) {
    for (int i = 0; i < kMaxLayers; ++i) _layerWeights[i] = other._layerWeights[i];
    // Copying a vector need not copy its spare capacity, so the room for first writes is reserved
    // again.
    _parameters.reserve(std::max<size_t>(16, _parameters.size()));
}

Animator::Animator() {
    _layerWeights[0] = 1.0f;
    _parameters.reserve(16);
}

// Defined here, where AnimatorPlayback is a complete type; the unique_ptr could not delete it from
// the header, which only declares it.
Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast stops a signed char from sign-extending, which would flip the upper bits for
        // non-ASCII bytes and make ids differ between platforms.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    // Ids use the full 32 bits and may be negative, so a negative id is no sign of an error.
    return static_cast<int>(hash);
}

Animator::Parameter* Animator::Find(int id) {
    for (Parameter& p : _parameters) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const Animator::Parameter* Animator::Find(int id) const {
    for (const Parameter& p : _parameters) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Gives the setters their slot, adding it on the first write, which also fixes the kind. After
// SetBool on a name, SetTrigger on it gets null back and changes nothing. Adding can move the
// vector's storage, so a returned pointer must not be kept across another call.
Animator::Parameter* Animator::FindOrAdd(int id, ParameterKind kind) {
    Parameter* p = Find(id);
    if (p == nullptr) {
        Parameter added;
        added.id = id;
        added.kind = kind;
        _parameters.push_back(added);
        return &_parameters.back();
    }
    if (p->kind != kind) {
        if (!p->warnedKind) {
            p->warnedKind = true;
            Log::Warning("Animator on '{}': parameter {} is a {} parameter, not a {} one; write ignored",
                         gameObject().name, id, KindName(p->kind), KindName(kind));
        }
        return nullptr;
    }
    return p;
}

void Animator::SetFloat(int id, float value) {
    if (Parameter* p = FindOrAdd(id, ParameterKind::Float)) p->floatValue = value;
}

void Animator::SetBool(int id, bool value) {
    if (Parameter* p = FindOrAdd(id, ParameterKind::Bool)) p->boolValue = value;
}

void Animator::SetInteger(int id, int value) {
    if (Parameter* p = FindOrAdd(id, ParameterKind::Int)) p->intValue = value;
}

void Animator::SetTrigger(int id) {
    if (Parameter* p = FindOrAdd(id, ParameterKind::Trigger)) p->boolValue = true;
}

void Animator::ResetTrigger(int id) {
    if (Parameter* p = FindOrAdd(id, ParameterKind::Trigger)) p->boolValue = false;
}

float Animator::GetFloat(int id) const {
    const Parameter* p = Find(id);
    // A kind mismatch reads as 0 without a warning; only writes report it.
    return p != nullptr && p->kind == ParameterKind::Float ? p->floatValue : 0.0f;
}

bool Animator::GetBool(int id) const {
    const Parameter* p = Find(id);
    // Set triggers share `boolValue`, so without the kind test a trigger would read here as a
    // bool.
    return p != nullptr && p->kind == ParameterKind::Bool && p->boolValue;
}

int Animator::GetInteger(int id) const {
    const Parameter* p = Find(id);
    return p != nullptr && p->kind == ParameterKind::Int ? p->intValue : 0;
}

bool Animator::IsTriggerSet(int id) const {
    const Parameter* p = Find(id);
    return p != nullptr && p->kind == ParameterKind::Trigger && p->boolValue;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= kMaxLayers) {
        Log::Warning("Animator on '{}': layer {} is out of range 0..{}", gameObject().name, layer, kMaxLayers - 1);
        return;
    }
    _layerWeights[layer] = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= kMaxLayers) return 0.0f;
    return _layerWeights[layer];
}

// Returns an index and not a pointer because an index stays valid when the parameter vector grows;
// -1 means the id already has another kind.
int Animator::ParameterIndex(int id, ParameterKind kind) {
    Parameter* p = FindOrAdd(id, kind);
    return p == nullptr ? -1 : static_cast<int>(p - _parameters.data());
}

void Animator::Update(float dt) {
    _time += dt * speed;
    ++_advanceCount;
    if (_playback) {
        // Advance can run event methods that destroy this animator. The Ref then tests false, and
        // returning at once keeps the code below from touching freed members.
        Ref<Animator> self(this);
        _playback->Advance(dt * speed);
        if (!self) return;  // an animation event destroyed it
    }
    DidAdvanceEvent.Raise(*this);
}

void Animator::AdvanceAll(float dt) {
    std::vector<Animator*>& animators = EnabledAnimators();
    const float unscaled = Time::unscaledDeltaTime();
    // Index loop: an animation event or a listener may enable or disable animators meanwhile.
    gAdvancing = true;
    // The size is read again on each turn, so an animator enabled during the pass is appended and
    // still advanced in it.
    for (size_t i = 0; i < animators.size(); ++i) {
        if (Animator* a = animators[i]) a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
    }
    gAdvancing = false;
    if (gLeftDuringAdvance) {
        gLeftDuringAdvance = false;
        animators.erase(std::remove(animators.begin(), animators.end(), nullptr), animators.end());
    }
}

void Animator::Bind(bool resetParameters) {
    // Dropped before loading, so an empty or unknown controller name leaves the animator with no
    // playback, not with the old one.
    _playback.reset();
    if (controller.empty()) return;
    std::string error;
    const AnimatorController* loaded = AnimatorController::Load(controller, error);
    if (loaded == nullptr) {
        Log::Error("Animator on '{}': {}", gameObject().name, error);
        return;
    }
    _playback = std::make_unique<AnimatorPlayback>(*this, *loaded);
    _playback->Bind(resetParameters);
}

void Animator::Awake() {
    _awake = true;
    EnsureAnimatorSystem();
    Bind(false);
}

void Animator::SetController(std::string_view name) {
    // Must come before Bind, which destroys the old playback and with it the default values it
    // kept.
    if (_playback) _playback->RestoreDefaults();
    controller = std::string(name);
    // Before Awake only the name is stored; Awake binds it later.
    if (_awake) Bind(false);
}

const AnimatorController* Animator::runtimeController() const { return _playback ? &_playback->controller() : nullptr; }

void Animator::Rebind() {
    if (!_awake) return;
    if (_playback) _playback->RestoreDefaults();
    Bind(true);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!_playback) {
        Log::Warning("Animator on '{}': Play: no state machine", gameObject().name);
        return;
    }
    // A negative layer passes this test on purpose: it asks the playback to look for the state
    // itself.
    if (layer >= layerCount()) {
        Log::Warning("Animator on '{}': Play: no layer {}", gameObject().name, layer);
        return;
    }
    if (!_playback->Play(stateHash, layer, normalizedTime))
        Log::Warning("Animator on '{}': Play: no state with hash {} in {}", gameObject().name, stateHash,
                     layer < 0 ? std::string("any layer") : "layer " + std::to_string(layer));
}

std::vector<std::string> Animator::CheckBindings() {
    std::vector<std::string> errors;
    if (controller.empty()) return errors;
    // Starts before Load so that errors logged while files are read are collected as well as those
    // from binding.
    LogCapture capture;
    std::string error;
    const AnimatorController* loaded = AnimatorController::Load(controller, error);
    if (loaded != nullptr) {
        // A separate playback does the check, so the one that is playing, if any, keeps its state.
        AnimatorPlayback check(*this, *loaded);
        check.Bind(false);
    }
    for (const LogEntry& entry : capture.entries())
        if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    // Load hands this error back as a string, so it is added by hand.
    if (loaded == nullptr) errors.push_back(error);
    return errors;
}

int Animator::layerCount() const { return _playback ? static_cast<int>(_playback->controller().layers.size()) : 0; }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // The flag picks the side of a blend: false for the current state, true for the next. Without
    // a playback the default info has nameHash 0.
    return _playback ? _playback->Info(layer, false) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return _playback ? _playback->Info(layer, true) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const { return _playback && _playback->InTransition(layer); }

bool Animator::HasState(int layer, int stateHash) const {
    return _playback && _playback->controller().FindState(layer, stateHash) >= 0;
}

void Animator::OnEnable() {
    EnsureAnimatorSystem();
    // A second entry in the list would advance the animator twice per frame.
    if (!_registered) {
        EnabledAnimators().push_back(this);
        _registered = true;
    }
}

void Animator::OnDisable() {
    if (_registered) {
        std::vector<Animator*>& animators = EnabledAnimators();
        if (gAdvancing) {
            // Erasing here would shift the rest: in [A, B, C], if A leaves at index 0, B moves to
            // 0 while the loop goes on to 1 and misses it.
            std::replace(animators.begin(), animators.end(), this, static_cast<Animator*>(nullptr));
            gLeftDuringAdvance = true;
        } else {
            animators.erase(std::remove(animators.begin(), animators.end(), this), animators.end());
        }
        _registered = false;
    }
}

// Makes sure no pointer to a destroyed animator stays in the list; after an earlier OnDisable,
// `_registered` is false and this does nothing.
void Animator::OnDestroy() { OnDisable(); }

}  // namespace engine

// These strings are the values scene data uses for `updateMode`, so renaming one breaks the
// documents that contain it.
DICHROMA_ENUM(engine::AnimatorUpdateMode, {"Normal", engine::AnimatorUpdateMode::Normal},
              {"UnscaledTime", engine::AnimatorUpdateMode::UnscaledTime})
DICHROMA_COMPONENT(engine::Animator, "Animator")
