#pragma once
// Animator: an object's animation state machine and the parameter block that drives it.
//
// Gameplay and screens talk to an animation only through named parameters and layer weights:
//
//   int id = Animator::StringToHash("RunningSpeed");   // stable hash of a parameter name
//   animator->SetFloat(id, 0.8f);                       // float parameters
//   animator->SetBool(id, true);                        // bool parameters
//   animator->SetInteger(id, 3);                        // int parameters
//   animator->SetTrigger(id); animator->ResetTrigger(id);
//   animator->SetLayerWeight(1, 0.5f);                  // layers 0..kMaxLayers-1
//   animator->Update(dt);                               // forced advance by dt seconds, at once
//
// Every Set/Get also takes the parameter name instead of the id. Parameters are created on
// first use (the first Set of a name reserves its slot; later writes never allocate).
// Reading a parameter that was never written gives 0 / false. A parameter keeps the kind
// of its first write; a write of another kind is logged once as a warning and ignored.
//
// With a state machine (`controller` names content/anim/NAME.controller.json; the format is in
// AnimatorController.h, clips in AnimationClip.h) the animator also plays it:
//
//   {"type": "Animator", "fields": {"controller": "menus/LevelComplete", "updateMode": "UnscaledTime"}}
//   animator->SetTrigger("FadeOut");                   // consumed by the transition it fires
//   animator->Play("Finished", 0, 1.0f);               // state (name or hash), layer, normalised time
//   animator->GetCurrentAnimatorStateInfo(0).IsName("Highlighted")
//   animator->IsInTransition(0); animator->Rebind();   // back to the default states and values
//
// The state machine declares its parameters with defaults; binding gives each its default unless
// it was written before (a screen may set "Show" before the animator's object first activates);
// Rebind gives every one its default.
//
// Binding: when the animator first wakes (or on Rebind / SetController) every curve of every clip
// is bound to its field on the object or a child, and the values found are kept as the defaults
// that states with write defaults return to. A path, component or field that is not there is one
// error then (naming the state machine's file, the state, the clip, the path and the field) and
// that curve stays silent; playing never looks anything up and never allocates. Animation events
// call methods registered with Describe on the components of the animator's own object; an event
// whose method no component has, or whose argument the method cannot take, is one error at
// binding and is skipped afterwards. Events fire once each when the state's time passes them,
// also when one advance jumps over several (in time order), after the advance's values are
// written.
//
// Advancing: the engine advances every enabled Animator once per frame, after Update and
// before LateUpdate, by the frame's scaled time (updateMode Normal) or its real time
// (UnscaledTime: it keeps playing while the time scale is 0). A disabled animator does not
// advance and keeps the values it last wrote; Update(dt) advances it at once in either case.
// Each advance adds dt × speed to `time`, steps the state machine (transitions, blends, clip
// times), writes the animated values, fires the events passed, and raises
// DidAdvanceEvent(animator) so that procedural poses, recorders and tests can observe the
// parameters exactly as they stood at that advance. Without a state machine triggers stay set
// until ResetTrigger clears them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Event.h"

namespace engine {

template <class T>
class TypeInfo;
class AnimatorController;
class AnimatorPlayback;

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

// What a layer plays: the state's name hash, how far it is (normalised: 1 = one clip length;
// looping states count on past 1), its clip's length in seconds and its speed.
struct AnimatorStateInfo {
    int nameHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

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

    static void Describe(TypeInfo<Animator>& t);

    Animator();
    // A copy has the same parameters, weights and state machine name but is not yet advanced by
    // the engine; it binds when it wakes.
    Animator(const Animator& other);
    ~Animator() override;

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

    // Advance by dt seconds (scaled by `speed`) at once; raises DidAdvanceEvent.
    void Update(float dt);

    // The state machine (a name under content/anim; "" for none). SetController loads and binds it
    // at once when the animator is awake (an unknown name is one error; the animator then plays
    // nothing).
    std::string controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    void SetController(std::string_view name);
    const AnimatorController* runtimeController() const;

    // Switches `layer` (-1: the first layer that has the state) to the state at once, cancelling a
    // blend; the state starts at `normalizedTime` and its values are written at the next advance.
    // An unknown state is a warning and changes nothing.
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    // Writes the values kept at binding back, binds the curves again (to children added since),
    // puts every layer in its default state at time 0 and the state machine's parameters to their
    // defaults (triggers cleared).
    void Rebind();

    // Binds the state machine the way waking does, without playing it or writing a field, and
    // returns every error that loading and binding report (tools check scene documents with it:
    // `dichroma anim check`). The animator's parameters may take their defaults.
    std::vector<std::string> CheckBindings();

    int layerCount() const;
    // A layer without a state machine (or out of range) reads as state 0 at time 0.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a blend leads to (nameHash 0 when no blend runs).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Times the animator has advanced, and the animation time accumulated (seconds).
    int advanceCount() const { return _advanceCount; }
    float time() const { return _time; }

    float speed = 1.0f;
    Event<void(Animator&)> DidAdvanceEvent;

    // Called by the engine once per frame with the frame time; advances all enabled animators.
    static void AdvanceAll(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimatorPlayback;
    void Bind(bool resetParameters);
    int ParameterIndex(int id, ParameterKind kind);

    Parameter* Find(int id);
    const Parameter* Find(int id) const;
    Parameter* FindOrAdd(int id, ParameterKind kind);

    std::vector<Parameter> _parameters;
    float _layerWeights[kMaxLayers]{};
    float _time = 0.0f;
    int _advanceCount = 0;
    bool _registered = false;
    bool _awake = false;
    std::unique_ptr<AnimatorPlayback> _playback;
};

}  // namespace engine
