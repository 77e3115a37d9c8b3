#pragma once
// AnimationClip: keyframed curves on fields of an object and its children, plus animation events,
// read from content/anim/NAME.clip.json (or written inline in a state machine) and played by the
// Animator's state machine (AnimatorController.h).
//
//   {
//     "length": 0.4,                       seconds; default: the last key or event time
//     "loop": false,                       wraps around when the state plays past the end
//     "curves": [
//       {"path": "Panel", "type": "RectTransform", "field": "anchoredPosition.y",
//        "curve": {"easeInOut": [0, -720, 0.4, 0]}},
//       {"path": "", "type": "CanvasGroup", "field": "alpha", "curve": {"keys": [[0, 0], [0.2, 1]]}},
//       {"path": "Panel/Badge", "type": "GameObject", "field": "active",
//        "curve": {"keys": [[0, 0, 0, "Infinity"], [0.3, 1]]}}
//     ],
//     "events": [
//       {"time": 0.4, "function": "TransitionDidFinish"},
//       {"time": 0.1, "function": "PlaySound", "argument": "woosh"}
//     ]
//   }
//
// A curve's path is a '/'-separated child path from the animated object ("" is the object itself);
// type and field are resolved as AnimatedProperty.h says, and the curve uses the engine's
// AnimationCurve form (keys with tangents, "linear", "easeInOut", "constant"). An event calls, at its
// time, the named method (registered with Describe) of every component on the animated object that
// has it, with its argument (a number, bool or string) if it has one.
//
// Loading: AnimationClip::Load("menus/Fade") reads content/anim/menus/Fade.clip.json once and keeps it
// until the engine runtime resets. A file that cannot be read or does not have this shape fails as a
// whole, with one error naming the file and the entry; a curve whose type or field does not exist is
// left out with one error naming file, curve, path, type and field, so the rest of the clip plays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/data/Value.h"

namespace engine {

struct AnimationEvent {
    enum class ArgumentKind : uint8_t { None, Bool, Int, Float, String };

    float time = 0.0f;
    std::string function;
    ArgumentKind argumentKind = ArgumentKind::None;
    float number = 0.0f;
    std::string text;

    // The call's argument; a string argument views `text` (no copy).
    Value argument() const;
};

struct AnimationClipCurve {
    std::string path;
    AnimatedProperty property;
    AnimationCurve curve;
};

class AnimationClip {
public:
    std::string name;         // resource name ("menus/Fade"), or "<inline>" inside a state machine
    std::string displayPath;  // the file as messages show it
    float length = 0.0f;      // seconds
    bool loop = false;
    std::vector<AnimationClipCurve> curves;
    std::vector<AnimationEvent> events;  // in time order (equal times keep the file's order)

    // The clip time of a state that has played `seconds`: wrapped when looping, else held at the end.
    float ClipTime(float seconds) const;
    // The length a state uses for normalised time; 1 s for a clip of length 0.
    float EffectiveLength() const { return length > 0.0f ? length : 1.0f; }

    // Reads a clip from its JSON form; false with `error` ("FILE: curve 2: ...") on a broken shape.
    // Curves with an unknown type or field are dropped, each with a message added to `problems`.
    static bool Parse(const nlohmann::json& json, std::string_view displayPath, AnimationClip& out, std::string& error,
                      std::vector<std::string>& problems);

    // The clip named `name` (content/anim/NAME.clip.json), cached; null with `error` set. Problems
    // of single curves are logged once, when the file is read.
    static const AnimationClip* Load(std::string_view name, std::string& error);
    // Forgets every cached clip (AnimatorController::UnloadAll calls it).
    static void UnloadAll();
};

}  // namespace engine
