#pragma once
// AnimatorController: an animation state machine, read from content/anim/NAME.controller.json and
// played by an Animator (Animator.h) whose `controller` names it.
//
//   {
//     "parameters": {
//       "Show":   {"type": "bool", "default": false},
//       "MoveUp": {"type": "trigger"},
//       "Count":  {"type": "int"},
//       "Speed":  {"type": "float", "default": 1}
//     },
//     "layers": [{
//       "name": "Base", "weight": 1, "defaultState": "Hidden",
//       "states": [
//         {"name": "Hidden", "clip": "alert/Hidden", "speed": 1, "writeDefaults": true,
//          "transitions": [{"to": "Shown", "conditions": [{"parameter": "Show", "mode": "If"}],
//                           "duration": 0.1}]},
//         {"name": "Shown", "clip": {"curves": [...], "events": [...]},
//          "transitions": [{"to": "Hidden", "conditions": [{"parameter": "Show", "mode": "IfNot"}]}]},
//         {"name": "Leaving", "clip": "alert/Leave",
//          "transitions": [{"to": "Hidden", "exitTime": 1}]}
//       ],
//       "anyState": [{"to": "Leaving", "conditions": [{"parameter": "MoveUp", "mode": "If"}]}]
//     }]
//   }
//
// Parameters: "bool", "trigger", "int" or "float", each with an optional "default". Conditions:
//   "If" / "IfNot"                       bools; "If" on a trigger (the only mode a trigger takes)
//   "Greater" / "Less" + "threshold"     ints and floats
//   "Equals" / "NotEqual" + "threshold"  ints
// Every condition of a transition must hold. A transition fires when its conditions hold and, with
// "exitTime" (normalised time of the source state, 1 = its end), once the state has played that far;
// "exitTime" below 1 on a looping state means that point of every loop. A transition needs
// conditions, an exit time or both. The triggers in its conditions are consumed when it fires.
// "duration" blends from the source to the destination over that many seconds (with
// "fixedDuration": false, that fraction of the source state's length); "offset" starts the
// destination at that normalised time. "anyState" transitions are checked before the current
// state's own, from any state; "canTransitionToSelf" (default false) lets one restart the state it
// leads to. While a blend runs no other transition starts; triggers set meanwhile wait.
//
// States: "clip" (a clip name under content/anim, or a clip written inline; none: an empty state
// that animates nothing and lasts 1 s), "speed" (0 or more, default 1), "writeDefaults" (default
// true: the fields this layer animates elsewhere go back to the values they had when the animator
// bound; false: they keep what they have). Layer 0 always weighs 1; a higher layer with weight w
// pulls the fields it animates a fraction w of the way from the layers below to its own values.
// "defaultState" defaults to the layer's first state.
//
// Errors name the file and the entry ("content/anim/Alert.controller.json: layer 'Base': state
// 'Shown': transition 0: condition 0: unknown parameter 'Shw'"); a controller with any error is not
// loaded at all, and the animator that names it keeps its parameters without states. A clip that
// cannot be loaded is one error too; the state that names it then plays empty.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"

namespace engine {

struct AnimatorCondition {
    enum class Mode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameter = 0;  // index into AnimatorController::parameters
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool fixedDuration = true;
    float offset = 0.0f;
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;  // Animator::StringToHash(name)
    const AnimationClip* clip = nullptr;
    std::string clipName;  // as written; "<inline>" for an inline clip
    float speed = 1.0f;
    bool writeDefaults = true;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
};

struct AnimatorParameterInfo {
    std::string name;
    int id = 0;
    Animator::ParameterKind kind = Animator::ParameterKind::Float;
    float defaultValue = 0.0f;  // ints and bools too (1 = true)
};

class AnimatorController {
public:
    std::string name;
    std::string displayPath;
    std::vector<AnimatorParameterInfo> parameters;
    std::vector<AnimatorLayer> layers;

    // The state of `layer` with that name hash, or -1.
    int FindState(int layer, int nameHash) const;

    // Reads a state machine from its JSON form; false with `error` set. Clips named by the
    // document load through AnimationClip::Load; a clip that fails adds a message to `problems`.
    static bool Parse(const nlohmann::json& json, std::string_view displayPath, AnimatorController& out,
                      std::string& error, std::vector<std::string>& problems);

    // The state machine named `name` (content/anim/NAME.controller.json), cached; null with
    // `error` set. Clip problems are logged once, when the file is read.
    static const AnimatorController* Load(std::string_view name, std::string& error);
    // Forgets every cached state machine and clip; call it only while no animator plays them (the
    // engine calls it when the runtime resets).
    static void UnloadAll();

private:
    std::vector<std::unique_ptr<AnimationClip>> _inlineClips;
};

}  // namespace engine
