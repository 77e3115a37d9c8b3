#pragma once
// Animator: the parameter block of a character's animation state machine.
//
// Gameplay code talks to an animation state machine only through named parameters and
// layer weights; this component holds them so that the game can run (and be tested)
// before any clips or states exist. The state machine proper plugs in later and reads
// the same values.
//
//   int id = Animator::StringToHash("RunningSpeed");   // stable hash of a parameter name
//   animator->SetFloat(id, 0.8f);                       // float parameters
//   animator->SetBool(id, true);                        // bool parameters
//   animator->SetInteger(id, 3);                        // int parameters
//   animator->SetTrigger(id); animator->ResetTrigger(id);
//   animator->SetLayerWeight(1, 0.5f);                  // layers 0..kMaxLayers-1
//   animator->Update(dt);                               // forced advance by dt seconds
//
// Every Set/Get also takes the parameter name instead of the id. Parameters are created on
// first use (the first Set of a name reserves its slot; later writes never allocate).
// Reading a parameter that was never written gives 0 / false. A parameter keeps the kind
// of its first write; a write of another kind is logged once as a warning and ignored.
//
// Advancing: the engine advances every enabled Animator once per frame, after Update and
// before LateUpdate. Each advance consumes nothing by itself (triggers stay set until a
// state machine or ResetTrigger clears them), adds dt × speed to `time`, and raises
// DidAdvanceEvent(animator) so that a state machine, a recorder or a test can observe the
// parameters exactly as they stood at that advance.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"

namespace engine {

class Animator : public Behaviour {
public:
    static constexpr int kMaxLayers = 8;

    enum class ParameterKind : uint8_t { Float, Bool, Int, Trigger };

    struct Parameter {
        int id = 0;
        ParameterKind kind = ParameterKind::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // bool parameters and set triggers
        bool warnedKind = false;
    };

    Animator();
    // A copy has the same parameters and weights but is not yet advanced by the engine.
    Animator(const Animator& other);

    // FNV-1a of the name; the same name always gives the same id.
    static int StringToHash(std::string_view name);

    void SetFloat(int id, float value);
    void SetBool(int id, bool value);
    void SetInteger(int id, int value);
    void SetTrigger(int id);
    void ResetTrigger(int id);
    float GetFloat(int id) const;
    bool GetBool(int id) const;
    int GetInteger(int id) const;
    bool IsTriggerSet(int id) const;

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }

    // Weight of layer `layer` in [0, 1]; layer 0 is always 1 until set otherwise.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Advance by dt seconds (scaled by `speed`); raises DidAdvanceEvent.
    void Update(float dt);

    // Times the animator has advanced, and the animation time accumulated (seconds).
    int advanceCount() const { return _advanceCount; }
    float time() const { return _time; }

    float speed = 1.0f;
    Event<void(Animator&)> DidAdvanceEvent;

    // Called by the engine once per frame with the frame time; advances all enabled animators.
    static void AdvanceAll(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Parameter* Find(int id);
    const Parameter* Find(int id) const;
    Parameter* FindOrAdd(int id, ParameterKind kind);

    std::vector<Parameter> _parameters;
    float _layerWeights[kMaxLayers]{};
    float _time = 0.0f;
    int _advanceCount = 0;
    bool _registered = false;
};

}  // namespace engine
