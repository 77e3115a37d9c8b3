// PersistentCalls: a list of named method calls set up in scene data, the way buttons, toggles and
// other widgets say what they do ("on click: PauseManager.ResumeGame").
//
//   class Button : public engine::Behaviour {
//       engine::PersistentCalls _onClick;              // .Field("_onClick", &Button::_onClick)
//       void Press() { _onClick.Invoke(); }
//   };
//   class Toggle : public engine::Behaviour {
//       engine::PersistentCalls _onValueChanged;
//       void Set(bool on) { _onValueChanged.Invoke(engine::Value(on)); }   // passed to calls that ask
//   };
//
// In a document:
//   "_onClick": [
//     {"target": {"ref": "Pause/PauseManager"}, "method": "ResumeGame"},
//     {"target": {"ref": "Player"}, "method": "Boost", "argument": 2.5},
//     {"target": {"ref": "Settings/Music"}, "method": "SetOn", "eventArgument": true}
//   ]
// A target that is a component gets InvokeMethod; a target that is an object gets SendMessage (every
// component of it that has the method). "argument" is a bool, a number (whole numbers are ints), a
// string, [x, y] (Vector2), [x, y, z] (Vector3), an object {"ref": ...} or null; with
// "eventArgument": true the call receives the value Invoke was given instead.
// Calls run in list order; a call whose target is gone is skipped; a call that fails logs its error
// (see Reflection.h) and the rest still run. Invoking allocates nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldCodec.h"
#include "engine/data/Value.h"

namespace engine {

// A method argument kept in scene data: owns its string, holds its object by Ref.
struct StoredValue {
    Value::Kind kind = Value::Kind::None;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Ref<Object> objectValue;
    Vector3 vectorValue;

    Value View() const;
};

struct PersistentCall {
    Ref<Object> target;
    std::string method;
    StoredValue argument;
    bool eventArgument = false;
};

class PersistentCalls {
public:
    std::vector<PersistentCall> calls;

    void Invoke(const Value& eventArgument = Value()) const;
    bool empty() const { return calls.empty(); }
};

template <>
struct FieldCodec<PersistentCall> {
    static constexpr FieldKind kKind = FieldKind::Custom;
    static constexpr bool kHasRefs = true;
    static bool Read(PersistentCall& out, const Json& j, ReadContext& ctx);
    static Json Write(const PersistentCall& v);
    static void VisitRefs(PersistentCall& v, RefVisitor& visitor);
};

template <>
struct FieldCodec<PersistentCalls> {
    static constexpr FieldKind kKind = FieldKind::Custom;
    static constexpr bool kHasRefs = true;
    static bool Read(PersistentCalls& out, const Json& j, ReadContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::Read(out.calls, j, ctx);
    }
    static Json Write(const PersistentCalls& v) { return FieldCodec<std::vector<PersistentCall>>::Write(v.calls); }
    static void VisitRefs(PersistentCalls& v, RefVisitor& visitor) {
        FieldCodec<std::vector<PersistentCall>>::VisitRefs(v.calls, visitor);
    }
};

}  // namespace engine
