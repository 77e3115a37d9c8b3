/*
 * Reads animation state machines from JSON into AnimatorController objects and caches them by file
 * path. Load resolves the name to a path, answers from the cache when it can, and otherwise reads
 * the document and hands it to Parse. Parse takes the parameters first, because conditions store
 * an index into them, then goes layer by layer through the states, their transitions and the
 * any-state list, and turns destination names into indices once the layer's states are known. One
 * Reader runs through the helpers and carries the place in the document and the error that ends
 * the parse.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <map>

#include "engine/anim/AnimAssetReader.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

using animdetail::Reader;

// Built on first use. The controllers sit behind unique_ptr, so the raw pointers that Load hands
// out stay valid while the map grows, until UnloadAll clears it.
std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>>& ControllerCache() {
    static std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> cache;
    return cache;
}

// Accepts the short form "Show": "bool" as well as an object with "type" and "default". The order
// of `out` is the iteration order of the JSON object, which nlohmann::json sorts by key, so it can
// differ from the order in the file. Conditions refer to parameters by index into this list.
bool ReadParameters(Reader& r, const Json& j, std::vector<AnimatorParameterInfo>& out) {
    if (!j.is_object()) return r.Fail("'parameters': " + Expected("an object of name: {\"type\": ...}", j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        Reader::Scope scope(r, "parameter '" + it.key() + "'");
        const Json& p = it.value();
        AnimatorParameterInfo declared;
        declared.name = it.key();
        declared.id = Animator::StringToHash(declared.name);
        std::string type;
        if (p.is_string()) {
            type = p.get<std::string>();
        } else if (p.is_object()) {
            if (!r.OnlyKeys(p, {"type", "default"}) || !r.String(p, "type", type, true)) return false;
        } else {
            return r.Fail(Expected("{\"type\": \"bool\" | \"trigger\" | \"int\" | \"float\"}", p));
        }
        if (type == "bool") declared.kind = Animator::ParameterKind::Bool;
        else if (type == "trigger") declared.kind = Animator::ParameterKind::Trigger;
        else if (type == "int") declared.kind = Animator::ParameterKind::Int;
        else if (type == "float") declared.kind = Animator::ParameterKind::Float;
        else return r.Fail("unknown type '" + type + "' (known: bool, trigger, int, float)");
        // Whatever the kind, the default ends up as one float: true becomes 1, a whole number 7
        // becomes 7.0. The short string form has no place for a default and keeps 0.
        if (p.is_object() && p.contains("default")) {
            const Json& d = p["default"];
            switch (declared.kind) {
                case Animator::ParameterKind::Bool:
                    if (!d.is_boolean()) return r.Fail("'default': " + Expected("true or false", d));
                    declared.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                    break;
                case Animator::ParameterKind::Int:
                    if (!d.is_number_integer()) return r.Fail("'default': " + Expected("a whole number", d));
                    declared.defaultValue = static_cast<float>(d.get<int>());
                    break;
                case Animator::ParameterKind::Float:
                    if (!d.is_number()) return r.Fail("'default': " + Expected("a number", d));
                    declared.defaultValue = d.get<float>();
                    break;
                // A trigger starts unset, so even "default": false is refused.
                case Animator::ParameterKind::Trigger: return r.Fail("a trigger has no default");
            }
        }
        out.push_back(std::move(declared));
    }
    return true;
}

// Resolves the parameter name to its index and the mode name to the enum, then checks that the two
// go together. The playback relies on that check: it reads the bool value for If and IfNot, and
// the int value for Equals and NotEqual, without asking for the parameter's kind.
bool ReadCondition(Reader& r, const Json& j, const std::vector<AnimatorParameterInfo>& parameters, AnimatorCondition& out) {
    if (!j.is_object()) return r.Fail(Expected("{\"parameter\", \"mode\"}", j));
    if (!r.OnlyKeys(j, {"parameter", "mode", "threshold"})) return false;
    std::string parameter, mode;
    if (!r.String(j, "parameter", parameter, true) || !r.String(j, "mode", mode, true) ||
        !r.Number(j, "threshold", out.threshold))
        return false;
    // The field's initial 0 would make an unknown name look like the first parameter, so -1 marks
    // "not found".
    out.parameter = -1;
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) out.parameter = static_cast<int>(i);
    if (out.parameter < 0) return r.Fail("unknown parameter '" + parameter + "' (declare it under \"parameters\")");
    using Mode = AnimatorCondition::Mode;
    using Kind = Animator::ParameterKind;
    static constexpr std::pair<std::string_view, Mode> kModes[] = {{"If", Mode::If},           {"IfNot", Mode::IfNot},
                                                                   {"Greater", Mode::Greater}, {"Less", Mode::Less},
                                                                   {"Equals", Mode::Equals},   {"NotEqual", Mode::NotEqual}};
    bool known = false;
    for (const auto& [name, value] : kModes) {
        if (mode == name) {
            out.mode = value;
            known = true;
        }
    }
    if (!known) return r.Fail("unknown mode '" + mode + "' (known: If, IfNot, Greater, Less, Equals, NotEqual)");
    const Kind kind = parameters[static_cast<size_t>(out.parameter)].kind;
    // The last branch is Int, which takes the four comparing modes. A float parameter with
    // "Equals", for example, gives false here and the message below lists "Greater, Less".
    const bool fits = kind == Kind::Trigger ? out.mode == Mode::If
                    : kind == Kind::Bool    ? out.mode == Mode::If || out.mode == Mode::IfNot
                    : kind == Kind::Float   ? out.mode == Mode::Greater || out.mode == Mode::Less
                                            : out.mode != Mode::If && out.mode != Mode::IfNot;
    if (!fits) {
        const char* allowed = kind == Kind::Trigger ? "If"
                            : kind == Kind::Bool    ? "If, IfNot"
                            : kind == Kind::Float   ? "Greater, Less"
                                                    : "Greater, Less, Equals, NotEqual";
        return r.Fail("mode '" + mode + "' does not fit the parameter '" + parameter + "' (allowed: " + allowed + ")");
    }
    // Comparing modes must spell out their threshold, or a forgotten one would quietly compare
    // with 0. A threshold given with If or IfNot is accepted and has no effect.
    if ((out.mode != Mode::If && out.mode != Mode::IfNot) && !j.contains("threshold"))
        return r.Fail("'threshold' is missing");
    return true;
}

// Transitions are read before the states' names are all known: `to` is kept and resolved after.
struct PendingTarget {
    // Points into the `transitions` or `anyState` vector of the layer being read, so those vectors
    // must not be resized again before the targets are resolved.
    AnimatorTransition* transition;
    std::string to;
    // The place of the entry, copied while its scopes are open, for an error found after they have
    // closed.
    std::string where;
};

// Reads one transition of a state or, with `anyState`, of the any-state list. The destination is
// handed back as a name in `to`, because it may be a state further down the list; Parse fills in
// `destination` later. The "canTransitionToSelf" key passes the key check for any-state
// transitions alone, so the shared read below finds it nowhere else.
bool ReadTransition(Reader& r, const Json& j, const std::vector<AnimatorParameterInfo>& parameters,
                    AnimatorTransition& out, bool anyState, std::string& to) {
    if (!j.is_object()) return r.Fail(Expected("{\"to\": ...}", j));
    if (anyState) {
        if (!r.OnlyKeys(j, {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset", "canTransitionToSelf", "comment"}))
            return false;
    } else if (!r.OnlyKeys(j, {"to", "conditions", "exitTime", "duration", "fixedDuration", "offset", "comment"})) {
        return false;
    }
    if (!r.String(j, "to", to, true) || !r.Number(j, "exitTime", out.exitTime) || !r.Number(j, "duration", out.duration) ||
        !r.Bool(j, "fixedDuration", out.fixedDuration) || !r.Number(j, "offset", out.offset) ||
        !r.Bool(j, "canTransitionToSelf", out.canTransitionToSelf))
        return false;
    // The presence of the key decides, not its value: "exitTime": 0 is an exit time that has been
    // reached from the start, while without the key the field's initial 1 is ignored.
    out.hasExitTime = j.contains("exitTime");
    // The tests are written as !(x >= 0) because a NaN fails each comparison; x < 0 would let it
    // through. Infinity has to be excluded separately here, while the upper bound on the offset
    // does that by itself.
    if (out.hasExitTime && !(out.exitTime >= 0.0f && std::isfinite(out.exitTime))) return r.Fail("'exitTime' must be 0 or more");
    if (!(out.duration >= 0.0f && std::isfinite(out.duration))) return r.Fail("'duration' must be 0 or more");
    if (!(out.offset >= 0.0f && out.offset <= 1.0f)) return r.Fail("'offset' must lie in 0..1");
    if (auto conditions = j.find("conditions"); conditions != j.end()) {
        if (!conditions->is_array()) return r.Fail("'conditions': " + Expected("a list", *conditions));
        for (size_t i = 0; i < conditions->size(); ++i) {
            Reader::Scope scope(r, "condition " + std::to_string(i));
            AnimatorCondition condition;
            if (!ReadCondition(r, (*conditions)[i], parameters, condition)) return false;
            out.conditions.push_back(condition);
        }
    }
    if (out.conditions.empty() && !out.hasExitTime)
        return r.Fail("a transition needs conditions or an exit time (it would fire at once, every time)");
    // An exit time alone got past the check above but is not enough here: {"to": "Leaving",
    // "exitTime": 1} is valid in a state and an error in "anyState".
    if (anyState && out.conditions.empty()) return r.Fail("an any-state transition needs conditions");
    return true;
}

}  // namespace

// Checks the layer number itself, so Play can pass on whatever its caller gave. The search is
// linear and returns the first match.
int AnimatorController::FindState(int layer, int nameHash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const std::vector<AnimatorState>& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Expects a fresh `out`, since parameters and inline clips are appended to what it holds. On
// failure `out` stays partly filled and has to be thrown away, as Load does. Messages in
// `problems` do not make the parse fail.
bool AnimatorController::Parse(const Json& json, std::string_view displayPath, AnimatorController& out, std::string& error,
                               std::vector<std::string>& problems) {
    Reader r{std::string(displayPath)};
    out.displayPath = std::string(displayPath);
    const auto failed = [&] {
        error = r.error;
        return false;
    };
    if (!json.is_object()) {
        r.Fail(Expected("a state machine {\"parameters\": ..., \"layers\": [...]}", json));
        return failed();
    }
    if (!r.OnlyKeys(json, {"parameters", "layers", "comment"})) return failed();
    // The parameters are optional, but they must be read before the layers: ReadCondition looks
    // names up in out.parameters.
    if (auto parameters = json.find("parameters"); parameters != json.end()) {
        if (!ReadParameters(r, *parameters, out.parameters)) return failed();
    }
    auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty()) {
        r.Fail("'layers' must be a list of at least one layer");
        return failed();
    }
    if (layers->size() > static_cast<size_t>(Animator::kMaxLayers)) {
        r.Fail("at most " + std::to_string(Animator::kMaxLayers) + " layers");
        return failed();
    }
    out.layers.resize(layers->size());
    for (size_t li = 0; li < layers->size(); ++li) {
        const Json& lj = (*layers)[li];
        AnimatorLayer& layer = out.layers[li];
        // Entries are called by number until a usable name is found, so an error reads "layer
        // 'Base'" where it can and "layer 0" otherwise.
        std::string label = "layer " + std::to_string(li);
        if (lj.is_object() && lj.contains("name") && lj["name"].is_string()) {
            layer.name = lj["name"].get<std::string>();
            label = "layer '" + layer.name + "'";
        }
        Reader::Scope layerScope(r, label);
        if (!lj.is_object()) {
            r.Fail(Expected("a layer {\"states\": [...]}", lj));
            return failed();
        }
        if (!r.OnlyKeys(lj, {"name", "weight", "defaultState", "states", "anyState", "comment"}) ||
            !r.Number(lj, "weight", layer.weight))
            return failed();
        if (!(layer.weight >= 0.0f && layer.weight <= 1.0f)) {
            r.Fail("'weight' must lie in 0..1");
            return failed();
        }
        // Done after the range check, so a weight of 2 on layer 0 is still reported rather than
        // silently replaced.
        if (li == 0) layer.weight = 1.0f;
        auto states = lj.find("states");
        if (states == lj.end() || !states->is_array() || states->empty()) {
            r.Fail("'states' must be a list of at least one state");
            return failed();
        }
        std::vector<PendingTarget> targets;
        layer.states.resize(states->size());
        for (size_t si = 0; si < states->size(); ++si) {
            const Json& sj = (*states)[si];
            AnimatorState& state = layer.states[si];
            std::string label = "state " + std::to_string(si);
            if (sj.is_object() && sj.contains("name") && sj["name"].is_string())
                label = "state '" + sj["name"].get<std::string>() + "'";
            Reader::Scope stateScope(r, label);
            if (!sj.is_object()) {
                r.Fail(Expected("a state {\"name\": ...}", sj));
                return failed();
            }
            if (!r.OnlyKeys(sj, {"name", "clip", "speed", "writeDefaults", "transitions", "comment"}) ||
                !r.String(sj, "name", state.name, true) || !r.Number(sj, "speed", state.speed) ||
                !r.Bool(sj, "writeDefaults", state.writeDefaults))
                return failed();
            if (state.name.empty()) {
                r.Fail("the name is empty");
                return failed();
            }
            // Names must be unique within the layer, because destinations, "defaultState" and
            // FindState all settle for the first match. Other layers may reuse a name.
            for (size_t other = 0; other < si; ++other) {
                if (layer.states[other].name == state.name) {
                    r.Fail("a second state of this name in the layer");
                    return failed();
                }
            }
            state.nameHash = Animator::StringToHash(state.name);
            // Speed 0 is allowed and holds the state at its time; ExitDelay then treats an exit
            // point still ahead as out of reach.
            if (!(state.speed >= 0.0f && std::isfinite(state.speed))) {
                r.Fail("'speed' must be 0 or more");
                return failed();
            }
            // "clip": null means the same as no clip: an empty state.
            if (auto clip = sj.find("clip"); clip != sj.end() && !clip->is_null()) {
                if (clip->is_string()) {
                    state.clipName = clip->get<std::string>();
                    std::string clipError;
                    // A named clip that fails to load is not fatal. The state keeps a null clip
                    // and its written name, and the message goes to `problems`.
                    state.clip = AnimationClip::Load(state.clipName, clipError);
                    if (state.clip == nullptr)
                        problems.push_back(r.where() + ": clip '" + state.clipName + "': " + clipError +
                                           " (the state plays empty)");
                } else if (clip->is_object()) {
                    state.clipName = "<inline>";
                    auto inlineClip = std::make_unique<AnimationClip>();
                    inlineClip->name = "<inline>";
                    std::string clipError;
                    // A broken inline clip does end the parse, being part of this document. Its
                    // messages start from the place passed as its path, so the error is taken over
                    // as it is.
                    if (!AnimationClip::Parse(*clip, r.where() + ": clip", *inlineClip, clipError, problems)) {
                        r.error = clipError;
                        return failed();
                    }
                    // The state borrows the clip and _inlineClips owns it. Moving the unique_ptr
                    // leaves the clip at the same address.
                    state.clip = inlineClip.get();
                    out._inlineClips.push_back(std::move(inlineClip));
                } else {
                    r.Fail("'clip': " + Expected("a clip name or a clip {\"curves\": ...}", *clip));
                    return failed();
                }
            }
            if (auto transitions = sj.find("transitions"); transitions != sj.end()) {
                if (!transitions->is_array()) {
                    r.Fail("'transitions': " + Expected("a list", *transitions));
                    return failed();
                }
                // Sized once, before reading: `targets` keeps pointers to these elements.
                state.transitions.resize(transitions->size());
                for (size_t ti = 0; ti < transitions->size(); ++ti) {
                    Reader::Scope scope(r, "transition " + std::to_string(ti));
                    std::string to;
                    if (!ReadTransition(r, (*transitions)[ti], out.parameters, state.transitions[ti], false, to)) return failed();
                    targets.push_back({&state.transitions[ti], to, r.where()});
                }
            }
        }
        if (auto any = lj.find("anyState"); any != lj.end()) {
            if (!any->is_array()) {
                r.Fail("'anyState': " + Expected("a list", *any));
                return failed();
            }
            layer.anyState.resize(any->size());
            for (size_t ti = 0; ti < any->size(); ++ti) {
                Reader::Scope scope(r, "anyState transition " + std::to_string(ti));
                std::string to;
                if (!ReadTransition(r, (*any)[ti], out.parameters, layer.anyState[ti], true, to)) return failed();
                targets.push_back({&layer.anyState[ti], to, r.where()});
            }
        }
        // Meant to be called after the state loop, when every name of the layer is in place.
        const auto stateIndex = [&layer](const std::string& name) {
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == name) return static_cast<int>(i);
            return -1;
        };
        // The error is built from the saved place, since `r` is back at the layer by now and could
        // not name the transition.
        for (const PendingTarget& target : targets) {
            target.transition->destination = stateIndex(target.to);
            if (target.transition->destination < 0) {
                error = target.where + ": 'to': no state '" + target.to + "' in the layer";
                return false;
            }
        }
        std::string defaultState;
        if (!r.String(lj, "defaultState", defaultState, false)) return failed();
        // Without a "defaultState", or with an empty one, the index stays 0, the first state.
        if (!defaultState.empty()) {
            layer.defaultState = stateIndex(defaultState);
            if (layer.defaultState < 0) {
                r.Fail("'defaultState': no state '" + defaultState + "' in the layer");
                return failed();
            }
        }
    }
    return true;
}

// The cache is keyed by the resolved path, not by `name`. A failed load is not cached, so the next
// call reads the file again.
const AnimatorController* AnimatorController::Load(std::string_view name, std::string& error) {
    const std::string resource = "anim/" + std::string(name);
    std::optional<std::string> path = Resources::FilePath(resource, ".controller.json", error);
    if (!path) return nullptr;
    auto& cache = ControllerCache();
    if (auto it = cache.find(*path); it != cache.end()) return it->second.get();
    const std::string display = Resources::DisplayPath(resource, ".controller.json");
    // Cleared so that a null document with an empty error can be told apart below and given its
    // own message.
    error.clear();
    std::shared_ptr<const Json> json = Resources::ReadJsonDocument(*path, display, error);
    if (!json) {
        if (error.empty()) error = display + ": no such animation state machine";
        return nullptr;
    }
    auto controller = std::make_unique<AnimatorController>();
    controller->name = std::string(name);
    std::vector<std::string> problems;
    // Returning here destroys the partly filled controller; nothing has entered the cache yet.
    if (!Parse(*json, display, *controller, error, problems)) return nullptr;
    for (const std::string& problem : problems) Log::Error(problem);
    return cache.emplace(*path, std::move(controller)).first->second.get();
}

// Controllers go first because their states hold raw pointers to the clips. Pointers obtained from
// Load dangle afterwards.
void AnimatorController::UnloadAll() {
    ControllerCache().clear();
    AnimationClip::UnloadAll();
}

}  // namespace engine
