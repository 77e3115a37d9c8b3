/*
 * Reads, writes and runs lists of named method calls kept in scene data. Reading turns JSON into
 * PersistentCall entries whose target, and argument when it is an object, are held by Ref. Those
 * references are queued in the ReadContext, so they have to be resolved before Invoke can reach
 * the objects. Invoke then passes each entry with a live target to InvokeMethod or SendMessage,
 * with either the stored argument or the value given by the caller.
 */
#include "engine/data/PersistentCalls.h"

#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"

namespace engine {

Value StoredValue::View() const {
    switch (kind) {
        case Value::Kind::Bool: return Value(boolValue);
        case Value::Kind::Int: return Value(intValue);
        case Value::Kind::Float: return Value(floatValue);
        case Value::Kind::String: return Value(std::string_view(stringValue));
        case Value::Kind::Object: return Value(objectValue.Get());
        // A Vector2 has no storage of its own: it sits in the x and y of vectorValue, so a stored
        // [3, 4] comes back as Vector2{3, 4} and z is left out.
        case Value::Kind::Vector2: return Value(Vector2{vectorValue.x, vectorValue.y});
        case Value::Kind::Vector3: return Value(vectorValue);
        default: return Value();
    }
}

void PersistentCalls::Invoke(const Value& eventArgument) const {
    for (const PersistentCall& call : calls) {
        Object* target = call.target.Get();
        if (target == nullptr) continue;
        Value argument = call.eventArgument ? eventArgument : call.argument.View();
        // The kind of target decides how far the call reaches: one component, or the components of
        // an object that have the method. The bool results are dropped, so a failed call does not
        // stop the loop. A target of another Object type is passed over without a log.
        if (auto* component = dynamic_cast<Component*>(target)) {
            InvokeMethod(*component, call.method, argument);
        } else if (auto* gameObject = dynamic_cast<GameObject*>(target)) {
            SendMessage(*gameObject, call.method, argument);
        }
    }
}

namespace {

bool ReadArgument(const Json& j, StoredValue& out, ReadContext& ctx) {
    // Filled on the side so that a failed number or vector read leaves out as it was.
    StoredValue value;
    if (j.is_null()) {
        value.kind = Value::Kind::None;
    } else if (j.is_boolean()) {
        value.kind = Value::Kind::Bool;
        value.boolValue = j.get<bool>();
    } else if (j.is_number_integer()) {
        if (!FieldCodec<int>::Read(value.intValue, j, ctx)) return false;
        value.kind = Value::Kind::Int;
    } else if (j.is_number()) {
        // Whole numbers were taken by the branch above, so 2 is stored as Int while 2.5 arrives
        // here as Float.
        value.kind = Value::Kind::Float;
        value.floatValue = j.get<float>();
    } else if (j.is_string()) {
        value.kind = Value::Kind::String;
        value.stringValue = j.get<std::string>();
    } else if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        // One Vector3 read serves both lengths, and the array size then picks the kind: [3, 4]
        // becomes a Vector2, [3, 4, 0] a Vector3.
        if (!FieldCodec<Vector3>::Read(value.vectorValue, j, ctx)) return false;
        value.kind = j.size() == 2 ? Value::Kind::Vector2 : Value::Kind::Vector3;
    } else if (j.is_object()) {
        value.kind = Value::Kind::Object;
        // Must come before the read, because moving the value afterwards would leave the queued
        // reference pointing at the local. The price is that out is already replaced if the read
        // fails.
        out = std::move(value);
        // Queued against the final storage, so the reference lands where it stays.
        return FieldCodec<Ref<Object>>::Read(out.objectValue, j, ctx);
    } else {
        return ctx.Fail(Expected("a bool, number, string, [x, y], [x, y, z], {\"ref\": ...} or null", j));
    }
    out = std::move(value);
    return true;
}

Json WriteArgument(const StoredValue& v) {
    switch (v.kind) {
        case Value::Kind::Bool: return v.boolValue;
        case Value::Kind::Int: return v.intValue;
        case Value::Kind::Float: return WriteFloat(v.floatValue);
        case Value::Kind::String: return v.stringValue;
        case Value::Kind::Object: return ReferenceToJson(v.objectValue.Get());
        case Value::Kind::Vector2: return FieldCodec<Vector2>::Write(Vector2{v.vectorValue.x, v.vectorValue.y});
        case Value::Kind::Vector3: return FieldCodec<Vector3>::Write(v.vectorValue);
        default: return nullptr;
    }
}

}  // namespace

bool FieldCodec<PersistentCall>::Read(PersistentCall& out, const Json& j, ReadContext& ctx) {
    constexpr std::string_view kWhat = "a call {\"target\": {\"ref\": ...}, \"method\": \"Name\"}";
    // Both required keys are checked up front, so the loop below only has to validate the values
    // it meets.
    if (!j.is_object() || !j.contains("target") || !j.contains("method")) return ctx.Fail(Expected(kWhat, j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "target") {
            ReadContext::Scope scope(ctx, ": target");
            if (!FieldCodec<Ref<Object>>::Read(out.target, *it, ctx)) return false;
        } else if (key == "method") {
            ReadContext::Scope scope(ctx, ": method");
            if (!it->is_string() || it->get_ref<const std::string&>().empty())
                return ctx.Fail(Expected("a method name", *it));
            out.method = it->get<std::string>();
        } else if (key == "argument") {
            ReadContext::Scope scope(ctx, ": argument");
            if (!ReadArgument(*it, out.argument, ctx)) return false;
        } else if (key == "eventArgument") {
            ReadContext::Scope scope(ctx, ": eventArgument");
            if (!FieldCodec<bool>::Read(out.eventArgument, *it, ctx)) return false;
        } else {
            return ctx.Fail("unknown call key '" + key + "'");
        }
    }
    return true;
}

Json FieldCodec<PersistentCall>::Write(const PersistentCall& v) {
    Json j{{"target", ReferenceToJson(v.target.Get())}, {"method", v.method}};
    // Defaults are left out: a missing "argument" reads back as None and a missing "eventArgument"
    // as false, so the short form loads to the same call.
    if (v.argument.kind != Value::Kind::None) j["argument"] = WriteArgument(v.argument);
    if (v.eventArgument) j["eventArgument"] = true;
    return j;
}

void FieldCodec<PersistentCall>::VisitRefs(PersistentCall& v, RefVisitor& visitor) {
    FieldCodec<Ref<Object>>::VisitRefs(v.target, visitor);
    // objectValue has meaning only for the Object kind, so the visitor is kept away from it
    // otherwise.
    if (v.argument.kind == Value::Kind::Object) FieldCodec<Ref<Object>>::VisitRefs(v.argument.objectValue, visitor);
}

}  // namespace engine
