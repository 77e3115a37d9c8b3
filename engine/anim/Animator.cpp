#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/System.h"
#include "engine/data/Reflection.h"

namespace engine {

namespace {

// Enabled animators in the order they were enabled; advanced once per frame.
std::vector<Animator*>& EnabledAnimators() {
    static std::vector<Animator*> animators;
    return animators;
}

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
    void OnReset() override { EnabledAnimators().clear(); }
};

void EnsureAnimatorSystem() {
    static AnimatorSystem system;
    Systems::Add(&system);  // ignored once added
}

}  // namespace

Animator::Animator(const Animator& other)
    : Behaviour(other),
      speed(other.speed),
      _parameters(other._parameters),
      _time(other._time) {
    for (int i = 0; i < kMaxLayers; ++i) _layerWeights[i] = other._layerWeights[i];
}

Animator::Animator() {
    _layerWeights[0] = 1.0f;
    _parameters.reserve(16);
}

int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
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
    return p != nullptr && p->kind == ParameterKind::Float ? p->floatValue : 0.0f;
}

bool Animator::GetBool(int id) const {
    const Parameter* p = Find(id);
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

void Animator::Update(float dt) {
    _time += dt * speed;
    ++_advanceCount;
    DidAdvanceEvent.Raise(*this);
}

void Animator::AdvanceAll(float dt) {
    std::vector<Animator*>& animators = EnabledAnimators();
    // Index loop: a listener may disable an animator while we advance.
    for (size_t i = 0; i < animators.size(); ++i) {
        animators[i]->Update(dt);
    }
}

void Animator::OnEnable() {
    EnsureAnimatorSystem();
    if (!_registered) {
        EnabledAnimators().push_back(this);
        _registered = true;
    }
}

void Animator::OnDisable() {
    if (_registered) {
        std::vector<Animator*>& animators = EnabledAnimators();
        animators.erase(std::remove(animators.begin(), animators.end(), this), animators.end());
        _registered = false;
    }
}

void Animator::OnDestroy() { OnDisable(); }

}  // namespace engine

DICHROMA_COMPONENT(engine::Animator, "Animator")
