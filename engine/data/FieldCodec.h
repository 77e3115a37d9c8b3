// FieldCodec: how each kind of designer field is read from and written to JSON. Reflection.h
// builds on it; a component's Describe never sees these directly.
//
// Kinds and their JSON forms:
//   bool                      true / false
//   int (any integral type)   a whole number within the type's range (3 or 3.0)
//   float, double             a number; "Infinity" / "-Infinity" for the infinite values
//   std::string               "text"
//   enum                      a number, or a name when the enum registers names (DICHROMA_ENUM);
//                             an array of names or numbers ORs them (bit-flag enums)
//   Vector2 / Vector3 / Vector4  [x, y] / [x, y, z] ([x, y] gives z = 0) / [x, y, z, w], or {"x": .., ...}
//   Color                     [r, g, b] or [r, g, b, a] in 0..1, "#RRGGBB" / "#RRGGBBAA", or {"r": .., ...}
//   Quaternion                [x, y, z] euler degrees, [x, y, z, w] or {"x","y","z","w"} components,
//                             or {"euler": [x, y, z]}
//   AnimationCurve            {"keys": [[t, v], [t, v, inTangent, outTangent], {"time", "value", ...}],
//                              "preWrapMode": "ClampForever" | "Loop" | "PingPong", "postWrapMode": ...}
//                             or {"linear": [t0, v0, t1, v1]}, {"easeInOut": [t0, v0, t1, v1]},
//                             {"constant": [t0, t1, v]}
//   Gradient                  {"mode": "Blend" | "Fixed", "colorKeys": [{"time": t, "color": <Color>}],
//                              "alphaKeys": [{"time": t, "alpha": a}]}
//   Ref<T>                    null, {"ref": "Root/Child"} (an object, or T's component on it),
//                             {"ref": "Root/Child/TypeName"} (a component), {"asset": "prefabs/Coin"}
//                             (a prefab template or T's component on its root)
//   T* / const T*             null or {"asset": "Name"}: a described asset loaded through Resources
//   described struct          {"field": value, ...} (every key must be a field), or {"asset": "Name"}
//                             to read the struct from the JSON asset of that name
//   std::vector<X>            [x, ...] of any kind above
//
// Another module adds a kind by specialising FieldCodec for its type, visible wherever a Describe
// declares such a field (the physics layer does this for layer masks, say):
//   template <> struct engine::FieldCodec<LayerMask> {
//       static constexpr FieldKind kKind = FieldKind::Custom;
//       static constexpr bool kHasRefs = false;     // true: also static void VisitRefs(T&, RefVisitor&)
//       static bool Read(LayerMask& out, const Json& j, ReadContext& ctx);  // ctx.Fail(Expected(...))
//       static Json Write(const LayerMask& v);
//   };
//
// Errors: a codec reports through ReadContext::Fail, which prefixes the location the reader is at
// ("data/scenes/X.scene.json: object 'Player': component 'PlayerMovement': field '_force'") to the
// reason ("expected a number, got \"abc\"").
// References are not resolved while reading: each one is queued on ReadContext::references and
// resolved by the document loader once every object of the document exists.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/base/Transform.h"

namespace engine {

using Json = nlohmann::json;

template <class T>
class TypeInfo;
class TypeDescription;

// A type takes part in reflection by declaring `static void Describe(engine::TypeInfo<T>&)`.
template <class T>
concept Described = requires(TypeInfo<T>& info) { T::Describe(info); };

enum class FieldKind {
    Bool, Int, Float, String, Enum, Vector2, Vector3, Vector4, Color, Quaternion,
    Curve, Gradient, Reference, Asset, Struct, List, Custom
};

// One reference field waiting for its target. `assign` sets the Ref behind `ref` to `target` (a
// GameObject or a Component, or null) and explains a mismatch in `error`.
struct PendingReference {
    std::string path;
    std::string where;
    void* ref = nullptr;
    bool (*assign)(void* ref, Object* target, std::string& error) = nullptr;
};

struct ReadContext {
    std::string where;   // location prefix of every message
    std::string error;   // the full message of the failure, when a read returned false
    std::vector<PendingReference>* references = nullptr;  // null where references are not allowed

    bool Fail(std::string_view reason) {
        error = where.empty() ? std::string(reason) : where + ": " + std::string(reason);
        return false;
    }
    // Appends to `where` for the lifetime of the scope (a field, an element).
    class Scope {
    public:
        Scope(ReadContext& context, std::string_view part) : _context(context), _size(context.where.size()) {
            _context.where += part;
        }
        ~Scope() { _context.where.resize(_size); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _context;
        size_t _size;
    };
};

// Visits every reference a field holds (Instantiate remaps them to the copies).
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void Visit(Object* target, void* ref, bool (*assign)(void* ref, Object* target, std::string& error)) = 0;
};

// Short rendering of a JSON value for messages: got "abc", got [1,2], got null.
std::string DescribeJson(const Json& value);
// "expected <what>, got <value>"
std::string Expected(std::string_view what, const Json& got);
// Name a described type registered under, or its C++ name.
std::string TypeDisplayName(std::type_index type);

// Implemented by the document and resource layers.
Json ReferenceToJson(const Object* target);                        // {"ref": path} / {"asset": name} / null
GameObject* LoadPrefabForField(std::string_view name, std::string& error);  // {"asset": "prefabs/X"}
void* LoadAssetForField(std::string_view name, const TypeDescription& type, std::string& error);
std::string AssetNameOf(const void* asset);                        // "" when not a loaded asset
std::optional<Json> LoadAssetJsonForField(std::string_view name, std::string& error);
std::string AssetDisplayPath(std::string_view name);              // "content/NAME.json"

// Described types read their fields through the registry (Reflection.h).
bool ReadDescribed(const TypeDescription& type, void* instance, const Json& value, ReadContext& context);
Json WriteDescribed(const TypeDescription& type, const void* instance);
void VisitDescribedRefs(const TypeDescription& type, void* instance, RefVisitor& visitor);
template <class T>
const TypeDescription& DescriptionOf();

// ---- enum names -------------------------------------------------------------------------------

struct EnumName {
    std::string_view name;
    int64_t value;
};
void RegisterEnumNames(std::type_index type, std::vector<EnumName> names);
const std::vector<EnumName>* FindEnumNames(std::type_index type);

// ---- codecs ------------------------------------------------------------------------------------

template <class M>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kKind = FieldKind::Bool;
    static constexpr bool kHasRefs = false;
    static bool Read(bool& out, const Json& j, ReadContext& ctx) {
        if (!j.is_boolean()) return ctx.Fail(Expected("true or false", j));
        out = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v) { return v; }
};

bool ReadInteger(const Json& j, int64_t minValue, uint64_t maxValue, int64_t& outSigned, uint64_t& outUnsigned,
                 ReadContext& ctx);

template <std::integral M>
    requires(!std::same_as<M, bool>)
struct FieldCodec<M> {
    static constexpr FieldKind kKind = FieldKind::Int;
    static constexpr bool kHasRefs = false;
    static bool Read(M& out, const Json& j, ReadContext& ctx) {
        int64_t s = 0;
        uint64_t u = 0;
        if (!ReadInteger(j, static_cast<int64_t>(std::numeric_limits<M>::min()),
                         static_cast<uint64_t>(std::numeric_limits<M>::max()), s, u, ctx))
            return false;
        out = std::is_signed_v<M> ? static_cast<M>(s) : static_cast<M>(u);
        return true;
    }
    static Json Write(const M& v) { return v; }
};

bool ReadFloat(const Json& j, double& out, ReadContext& ctx);
Json WriteFloat(double v);

template <std::floating_point M>
struct FieldCodec<M> {
    static constexpr FieldKind kKind = FieldKind::Float;
    static constexpr bool kHasRefs = false;
    static bool Read(M& out, const Json& j, ReadContext& ctx) {
        double d = 0;
        if (!ReadFloat(j, d, ctx)) return false;
        out = static_cast<M>(d);
        return true;
    }
    static Json Write(const M& v) { return WriteFloat(v); }
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kKind = FieldKind::String;
    static constexpr bool kHasRefs = false;
    static bool Read(std::string& out, const Json& j, ReadContext& ctx) {
        if (!j.is_string()) return ctx.Fail(Expected("a string", j));
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

bool ReadEnum(std::type_index type, const Json& j, int64_t minValue, int64_t maxValue, int64_t& out,
              ReadContext& ctx);
Json WriteEnum(std::type_index type, int64_t value);

template <class M>
    requires std::is_enum_v<M>
struct FieldCodec<M> {
    static constexpr FieldKind kKind = FieldKind::Enum;
    static constexpr bool kHasRefs = false;
    using Underlying = std::underlying_type_t<M>;
    static bool Read(M& out, const Json& j, ReadContext& ctx) {
        int64_t v = 0;
        int64_t maxValue = std::numeric_limits<int64_t>::max();
        if constexpr (sizeof(Underlying) < sizeof(int64_t) || std::is_signed_v<Underlying>)
            maxValue = static_cast<int64_t>(std::numeric_limits<Underlying>::max());
        if (!ReadEnum(typeid(M), j, static_cast<int64_t>(std::numeric_limits<Underlying>::min()), maxValue, v, ctx))
            return false;
        out = static_cast<M>(v);
        return true;
    }
    static Json Write(const M& v) { return WriteEnum(typeid(M), static_cast<int64_t>(v)); }
};

// Fixed-size float tuples: Vector2/3/4, Color, Quaternion read through these.
bool ReadFloats(const Json& j, const char* const* names, int minCount, int maxCount, float* out, int& count,
                ReadContext& ctx, std::string_view what);

template <>
struct FieldCodec<Vector2> {
    static constexpr FieldKind kKind = FieldKind::Vector2;
    static constexpr bool kHasRefs = false;
    static bool Read(Vector2& out, const Json& j, ReadContext& ctx);
    static Json Write(const Vector2& v);
};
template <>
struct FieldCodec<Vector3> {
    static constexpr FieldKind kKind = FieldKind::Vector3;
    static constexpr bool kHasRefs = false;
    static bool Read(Vector3& out, const Json& j, ReadContext& ctx);
    static Json Write(const Vector3& v);
};
template <>
struct FieldCodec<Vector4> {
    static constexpr FieldKind kKind = FieldKind::Vector4;
    static constexpr bool kHasRefs = false;
    static bool Read(Vector4& out, const Json& j, ReadContext& ctx);
    static Json Write(const Vector4& v);
};
template <>
struct FieldCodec<Color> {
    static constexpr FieldKind kKind = FieldKind::Color;
    static constexpr bool kHasRefs = false;
    static bool Read(Color& out, const Json& j, ReadContext& ctx);
    static Json Write(const Color& v);
};
template <>
struct FieldCodec<Quaternion> {
    static constexpr FieldKind kKind = FieldKind::Quaternion;
    static constexpr bool kHasRefs = false;
    static bool Read(Quaternion& out, const Json& j, ReadContext& ctx);
    static Json Write(const Quaternion& v);
};
template <>
struct FieldCodec<AnimationCurve> {
    static constexpr FieldKind kKind = FieldKind::Curve;
    static constexpr bool kHasRefs = false;
    static bool Read(AnimationCurve& out, const Json& j, ReadContext& ctx);
    static Json Write(const AnimationCurve& v);
};
template <>
struct FieldCodec<Gradient> {
    static constexpr FieldKind kKind = FieldKind::Gradient;
    static constexpr bool kHasRefs = false;
    static bool Read(Gradient& out, const Json& j, ReadContext& ctx);
    static Json Write(const Gradient& v);
};

// Reads the target of {"ref": ...} / {"asset": ...}; sets `path` for a ref, `asset` for an asset.
// Returns false (with the context failed) on any other shape.
bool ReadReferenceJson(const Json& j, std::string& path, GameObject*& asset, bool& isNull, ReadContext& ctx);

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr FieldKind kKind = FieldKind::Reference;
    static constexpr bool kHasRefs = true;

    static bool Assign(void* refPointer, Object* target, std::string& error) {
        Ref<T>& ref = *static_cast<Ref<T>*>(refPointer);
        if (target == nullptr) {
            ref = Ref<T>();
            return true;
        }
        T* found = dynamic_cast<T*>(target);
        if (found == nullptr) {
            if constexpr (std::is_same_v<T, Transform>) {
                if (auto* go = dynamic_cast<GameObject*>(target)) found = &go->transform();
            } else if constexpr (std::is_base_of_v<Component, T>) {
                if (auto* go = dynamic_cast<GameObject*>(target)) {
                    found = go->template GetComponent<T>();
                    if (found == nullptr) {
                        error = "has no component '" + TypeDisplayName(typeid(T)) + "'";
                        return false;
                    }
                }
            } else if constexpr (std::is_base_of_v<GameObject, T>) {
                if (auto* component = dynamic_cast<Component*>(target))
                    found = dynamic_cast<T*>(&component->gameObject());
            }
        }
        if (found == nullptr) {
            error = "is a " + TypeDisplayName(typeid(*target)) + ", expected a " + TypeDisplayName(typeid(T));
            return false;
        }
        ref = Ref<T>(found);
        return true;
    }

    static bool Read(Ref<T>& out, const Json& j, ReadContext& ctx) {
        std::string path;
        GameObject* asset = nullptr;
        bool isNull = false;
        if (!ReadReferenceJson(j, path, asset, isNull, ctx)) return false;
        if (isNull) {
            out = Ref<T>();
            return true;
        }
        if (asset != nullptr) {
            std::string error;
            if (!Assign(&out, asset, error)) return ctx.Fail("asset " + DescribeJson(j["asset"]) + ": " + error);
            return true;
        }
        if (ctx.references == nullptr) return ctx.Fail("object references are not allowed here");
        out = Ref<T>();
        ctx.references->push_back(PendingReference{std::move(path), ctx.where, &out, &Assign});
        return true;
    }
    static Json Write(const Ref<T>& v) { return ReferenceToJson(v.Get()); }
    static void VisitRefs(Ref<T>& v, RefVisitor& visitor) { visitor.Visit(v.Get(), &v, &Assign); }
};

template <class M>
    requires(Described<std::remove_const_t<M>> && !std::is_base_of_v<Object, M>)
struct FieldCodec<M*> {
    static constexpr FieldKind kKind = FieldKind::Asset;
    static constexpr bool kHasRefs = false;
    static bool Read(M*& out, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
            return ctx.Fail(Expected("{\"asset\": \"Name\"} or null", j));
        std::string error;
        void* asset = LoadAssetForField(j["asset"].get<std::string>(), DescriptionOf<std::remove_const_t<M>>(), error);
        if (asset == nullptr) return ctx.Fail(error);
        out = static_cast<M*>(asset);
        return true;
    }
    static Json Write(M* const& v) {
        if (v == nullptr) return nullptr;
        std::string name = AssetNameOf(v);
        if (name.empty()) return nullptr;
        return Json{{"asset", name}};
    }
};

template <class M>
    requires(Described<M> && !std::is_base_of_v<Object, M>)
struct FieldCodec<M> {
    static constexpr FieldKind kKind = FieldKind::Struct;
    static constexpr bool kHasRefs = true;  // decided per type at run time; visiting is cheap
    static bool Read(M& out, const Json& j, ReadContext& ctx) { return ReadDescribed(DescriptionOf<M>(), &out, j, ctx); }
    static Json Write(const M& v) { return WriteDescribed(DescriptionOf<M>(), &v); }
    static void VisitRefs(M& v, RefVisitor& visitor) { VisitDescribedRefs(DescriptionOf<M>(), &v, visitor); }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static constexpr FieldKind kKind = FieldKind::List;
    static constexpr bool kHasRefs = FieldCodec<X>::kHasRefs;
    static bool Read(std::vector<X>& out, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) return ctx.Fail(Expected("an array", j));
        std::vector<X> values(j.size());
        // Queued references point into `values`; they move with it into `out` (a vector move keeps
        // the element storage), so the addresses stay valid.
        for (size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, ": element " + std::to_string(i));
            if constexpr (std::is_same_v<X, bool>) {
                bool value = false;
                if (!FieldCodec<bool>::Read(value, j[i], ctx)) return false;
                values[i] = value;
            } else {
                if (!FieldCodec<X>::Read(values[i], j[i], ctx)) return false;
            }
        }
        out = std::move(values);
        return true;
    }
    static Json Write(const std::vector<X>& v) {
        Json array = Json::array();
        for (const auto& element : v) array.push_back(FieldCodec<X>::Write(element));
        return array;
    }
    static void VisitRefs(std::vector<X>& v, RefVisitor& visitor) {
        if constexpr (FieldCodec<X>::kHasRefs && !std::is_same_v<X, bool>) {
            for (auto& element : v) FieldCodec<X>::VisitRefs(element, visitor);
        }
    }
};

}  // namespace engine
