// Reflection: designer fields and named methods of components and data structs, declared once.
//
//   class PlayerMovement : public engine::Behaviour {
//   public:
//       static void Describe(engine::TypeInfo<PlayerMovement>& t);
//       void BoostVelocity(engine::Vector2 boost);
//   private:
//       float _force = 0;
//       float _friction = 0.9f;
//   };
//   void PlayerMovement::Describe(engine::TypeInfo<PlayerMovement>& t) {
//       t.Field("_force", &PlayerMovement::_force)
//        .Field("_friction", &PlayerMovement::_friction)
//        .Method("BoostVelocity", &PlayerMovement::BoostVelocity);
//   }
//   DICHROMA_COMPONENT(PlayerMovement)                        // in the .cpp: registers by type name
//   DICHROMA_COMPONENT(QXiOSKit::GameCenterManager)           // registered as "QXiOSKit.GameCenterManager"
//   DICHROMA_COMPONENT(Foo, "SomeOtherName")                  // explicit name
//   (use the macros at global scope with the qualified type: the name comes from the spelling)
//   DICHROMA_DESCRIBED(LevelStaticData)                       // a plain data struct, known by name
//   DICHROMA_ENUM(TessilColor, {"Undefined", TessilColor::Undefined}, {"Red", TessilColor::Red}, ...)
//
// TypeInfo<T>:
//   Field(name, &T::member)     any kind FieldCodec.h lists (numbers, strings, enums, vectors, colours,
//                               quaternions, curves, gradients, Ref<U>, asset pointers, described
//                               structs, std::vector of these)
//   Method(name, &T::fn)        fn takes nothing or one of: bool, integral, enum, float, double,
//                               std::string (by value or const&), std::string_view, const char*,
//                               Vector2, Vector3, Color, or a pointer to an Object type; any return
//                               value is dropped
//   Base<B>()                   takes over the fields and methods B describes (B a base class of T)
//
// Using the descriptions:
//   InvokeMethod(component, "BoostVelocity", Value(Vector2{1, 0}))   what buttons and toggles call
//   SendMessage(gameObject, "LeftFootDidTouchTheGround")             every component that has it
//   SetField(component, "_force", Json(12.5), &error)                 tests and tools
//   GetField(component, "_force")                                    -> std::optional<Json>
//   TypeRegistry::Find("PlayerMovement"), TypeRegistry::FindFor(component)
//
// Invoking logs an error and returns false when the method is unknown or the argument does not
// convert ("object 'Player': component 'PlayerMovement': method 'BoostVelocity' expects a Vector2,
// got a string"). A component type registered by DICHROMA_COMPONENT but without Describe has no
// fields and no methods.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/ComponentRegistry.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/Value.h"

namespace engine {

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::function<bool(void* instance, const Json& value, ReadContext& context)> read;
    std::function<Json(const void* instance)> write;
    std::function<void(void* instance, RefVisitor& visitor)> visitRefs;  // empty: holds no references
    // Where the member lives in an instance; animation binds curves to fields through it once, at
    // load, and then writes the value in place every frame.
    std::function<void*(void* instance)> address;
    std::size_t byteSize = 0;  // sizeof the member (a float and a double share one kind)
};

struct MethodInfo {
    std::string name;
    std::string argumentKind;  // "" for none, else e.g. "a number", "a Vector2"
    std::function<bool(void* instance, const Value& argument, std::string& error)> invoke;
};

class TypeDescription {
public:
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    // Plain (non-component) types: make and free an instance with default values.
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    // Components: the instance pointer the field functions expect, from the component.
    void* (*fromComponent)(Component*) = nullptr;
    const void* (*fromConstComponent)(const Component*) = nullptr;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
};

class TypeRegistry {
public:
    static const TypeDescription* Find(std::string_view name);
    static const TypeDescription* Find(std::type_index type);
    // The description of the component's own (most derived) type, or null.
    static const TypeDescription* FindFor(const Component& component);

    // Adds a description; a second registration of one name or type replaces nothing and returns
    // the first.
    static const TypeDescription& Add(TypeDescription description);
};

template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDescription& description) : _description(description) {}

    template <class M>
    TypeInfo& Field(std::string_view name, M T::*member) {
        using Codec = FieldCodec<M>;
        FieldInfo field;
        field.name = std::string(name);
        field.kind = Codec::kKind;
        field.read = [member](void* instance, const Json& value, ReadContext& context) {
            return Codec::Read(static_cast<T*>(instance)->*member, value, context);
        };
        field.write = [member](const void* instance) { return Codec::Write(static_cast<const T*>(instance)->*member); };
        field.address = [member](void* instance) -> void* { return &(static_cast<T*>(instance)->*member); };
        field.byteSize = sizeof(M);
        if constexpr (Codec::kHasRefs) {
            field.visitRefs = [member](void* instance, RefVisitor& visitor) {
                Codec::VisitRefs(static_cast<T*>(instance)->*member, visitor);
            };
        }
        _description.fields.push_back(std::move(field));
        return *this;
    }

    template <class R, class... A>
    TypeInfo& Method(std::string_view name, R (T::*fn)(A...)) {
        AddMethod<A...>(name, [fn](T& self, auto&&... args) { (self.*fn)(std::forward<decltype(args)>(args)...); });
        return *this;
    }
    template <class R, class... A>
    TypeInfo& Method(std::string_view name, R (T::*fn)(A...) const) {
        AddMethod<A...>(name, [fn](T& self, auto&&... args) { (self.*fn)(std::forward<decltype(args)>(args)...); });
        return *this;
    }

    template <class B>
    TypeInfo& Base() {
        static_assert(std::is_base_of_v<B, T> && Described<B>, "Base<B>: B must be a described base class of T");
        TypeDescription baseDescription;
        TypeInfo<B> baseInfo(baseDescription);
        B::Describe(baseInfo);
        for (FieldInfo& f : baseDescription.fields) {
            FieldInfo field;
            field.name = f.name;
            field.kind = f.kind;
            field.read = [read = f.read](void* instance, const Json& value, ReadContext& context) {
                return read(static_cast<B*>(static_cast<T*>(instance)), value, context);
            };
            field.write = [write = f.write](const void* instance) {
                return write(static_cast<const B*>(static_cast<const T*>(instance)));
            };
            field.byteSize = f.byteSize;
            field.address = [address = f.address](void* instance) {
                return address(static_cast<B*>(static_cast<T*>(instance)));
            };
            if (f.visitRefs) {
                field.visitRefs = [visit = f.visitRefs](void* instance, RefVisitor& visitor) {
                    visit(static_cast<B*>(static_cast<T*>(instance)), visitor);
                };
            }
            _description.fields.push_back(std::move(field));
        }
        for (MethodInfo& m : baseDescription.methods) {
            MethodInfo method;
            method.name = m.name;
            method.argumentKind = m.argumentKind;
            method.invoke = [invoke = m.invoke](void* instance, const Value& argument, std::string& error) {
                return invoke(static_cast<B*>(static_cast<T*>(instance)), argument, error);
            };
            _description.methods.push_back(std::move(method));
        }
        return *this;
    }

private:
    template <class... A, class Call>
    void AddMethod(std::string_view name, Call call);

    TypeDescription& _description;
};

// ---- method arguments --------------------------------------------------------------------------

namespace detail {

template <class A>
struct ArgumentFrom;

template <class A>
    requires(std::is_arithmetic_v<A> || std::is_enum_v<A>)
struct ArgumentFrom<A> {
    static std::string Kind() { return std::is_same_v<A, bool> ? "a bool" : "a number"; }
    static bool Convert(const Value& v, A& out) {
        if (!v.IsNumber()) return false;
        if constexpr (std::is_same_v<A, bool>) {
            out = v.AsBool();
        } else if constexpr (std::is_floating_point_v<A>) {
            out = static_cast<A>(v.AsFloat());
        } else {
            if (v.kind() == Value::Kind::Float && v.AsFloat() != std::floor(v.AsFloat())) return false;
            out = static_cast<A>(v.AsInt());
        }
        return true;
    }
};
template <>
struct ArgumentFrom<std::string> {
    static std::string Kind() { return "a string"; }
    static bool Convert(const Value& v, std::string& out) {
        if (v.kind() != Value::Kind::String) return false;
        out.assign(v.AsString());
        return true;
    }
};
template <>
struct ArgumentFrom<std::string_view> {
    static std::string Kind() { return "a string"; }
    static bool Convert(const Value& v, std::string_view& out) {
        if (v.kind() != Value::Kind::String) return false;
        out = v.AsString();
        return true;
    }
};
template <>
struct ArgumentFrom<Vector2> {
    static std::string Kind() { return "a Vector2"; }
    static bool Convert(const Value& v, Vector2& out) {
        if (v.kind() != Value::Kind::Vector2 && v.kind() != Value::Kind::Vector3) return false;
        out = v.AsVector2();
        return true;
    }
};
template <>
struct ArgumentFrom<Vector3> {
    static std::string Kind() { return "a Vector3"; }
    static bool Convert(const Value& v, Vector3& out) {
        if (v.kind() != Value::Kind::Vector2 && v.kind() != Value::Kind::Vector3) return false;
        out = v.AsVector3();
        return true;
    }
};
template <>
struct ArgumentFrom<Color> {
    static std::string Kind() { return "a Color"; }
    static bool Convert(const Value& v, Color& out) {
        if (v.kind() != Value::Kind::Color) return false;
        out = v.AsColor();
        return true;
    }
};
template <class O>
    requires std::is_base_of_v<Object, O>
struct ArgumentFrom<O*> {
    static std::string Kind() { return "a " + TypeDisplayName(typeid(O)); }
    static bool Convert(const Value& v, O*& out) {
        if (v.IsNone()) {
            out = nullptr;
            return true;
        }
        if (v.kind() != Value::Kind::Object) return false;
        if (v.AsObject() == nullptr) {
            out = nullptr;
            return true;
        }
        out = dynamic_cast<O*>(v.AsObject());
        return out != nullptr;
    }
};

// A const char* argument is held as a string for the duration of the call.
template <class A>
using ArgumentStorage = std::conditional_t<std::is_same_v<std::decay_t<A>, const char*>, std::string,
                                           std::remove_const_t<std::remove_reference_t<A>>>;

std::string ArgumentMismatch(const std::string& expected, const Value& got);

}  // namespace detail

template <class T>
template <class... A, class Call>
void TypeInfo<T>::AddMethod(std::string_view name, Call call) {
    static_assert(sizeof...(A) <= 1, "Method: a named method takes at most one argument");
    MethodInfo method;
    method.name = std::string(name);
    if constexpr (sizeof...(A) == 0) {
        method.invoke = [call](void* instance, const Value&, std::string&) {
            call(*static_cast<T*>(instance));
            return true;
        };
    } else {
        using Arg = std::tuple_element_t<0, std::tuple<A...>>;
        using Storage = detail::ArgumentStorage<Arg>;
        using From = detail::ArgumentFrom<Storage>;
        method.argumentKind = From::Kind();
        method.invoke = [call](void* instance, const Value& argument, std::string& error) {
            Storage value{};
            if (!From::Convert(argument, value)) {
                error = detail::ArgumentMismatch(From::Kind(), argument);
                return false;
            }
            if constexpr (std::is_same_v<std::decay_t<Arg>, const char*>) {
                call(*static_cast<T*>(instance), value.c_str());
            } else {
                call(*static_cast<T*>(instance), value);
            }
            return true;
        };
    }
    _description.methods.push_back(std::move(method));
}

// ---- describing and registering ----------------------------------------------------------------

namespace detail {

std::string DefaultTypeName(std::string_view spelledName);  // "QXiOSKit::Foo" -> "QXiOSKit.Foo"

template <class T>
TypeDescription BuildDescription(std::string name) {
    TypeDescription description;
    description.name = std::move(name);
    description.type = typeid(T);
    description.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T>) {
        description.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        description.fromConstComponent = [](const Component* c) -> const void* { return static_cast<const T*>(c); };
    } else if constexpr (std::is_default_constructible_v<T>) {
        description.create = []() -> void* { return new T(); };
        description.destroy = [](void* p) { delete static_cast<T*>(p); };
    }
    if constexpr (Described<T>) {
        TypeInfo<T> info(description);
        T::Describe(info);
    }
    return description;
}

template <class T>
const TypeDescription& RegisterComponentType(std::string name) {
    const TypeDescription& description = TypeRegistry::Add(BuildDescription<T>(name));
    // A name already taken by another type stays with that type (Add logged the clash).
    if (description.type == std::type_index(typeid(T))) ComponentRegistry::Register<T>(description.name);
    return description;
}

template <class T>
const TypeDescription& RegisterDescribedType(std::string name) {
    return TypeRegistry::Add(BuildDescription<T>(std::move(name)));
}

template <class E>
bool RegisterEnum(std::initializer_list<std::pair<std::string_view, E>> names) {
    std::vector<EnumName> list;
    for (const auto& [name, value] : names) list.push_back(EnumName{name, static_cast<int64_t>(value)});
    RegisterEnumNames(typeid(E), std::move(list));
    return true;
}

}  // namespace detail

// The description of T, described on first use when no macro registered it (nested structs).
template <class T>
const TypeDescription& DescriptionOf() {
    if (const TypeDescription* found = TypeRegistry::Find(typeid(T))) return *found;
    return detail::RegisterDescribedType<T>(TypeDisplayName(typeid(T)));
}

// ---- using the descriptions --------------------------------------------------------------------

bool InvokeMethod(Component& component, std::string_view methodName, const Value& argument = Value());
// Calls the method on every component of the object that has it; false (and an error logged) when
// none has it.
bool SendMessage(GameObject& gameObject, std::string_view methodName, const Value& argument = Value());

// Sets one field from JSON; references resolve against the roots of the component's scene.
bool SetField(Component& component, std::string_view fieldName, const Json& value, std::string* error = nullptr);
std::optional<Json> GetField(const Component& component, std::string_view fieldName);

// Plain described structs.
template <class T>
bool FromJson(T& out, const Json& value, std::string* error = nullptr) {
    ReadContext context;
    if (ReadDescribed(DescriptionOf<T>(), &out, value, context)) return true;
    if (error != nullptr) *error = context.error;
    return false;
}
template <class T>
Json ToJson(const T& value) {
    return WriteDescribed(DescriptionOf<T>(), &value);
}

}  // namespace engine

#define DICHROMA_DATA_CONCAT_INNER(a, b) a##b
#define DICHROMA_DATA_CONCAT(a, b) DICHROMA_DATA_CONCAT_INNER(a, b)

#define DICHROMA_COMPONENT_DEFAULT_NAME(T)                                                        \
    namespace {                                                                                   \
    [[maybe_unused]] const ::engine::TypeDescription& DICHROMA_DATA_CONCAT(dichromaComponent_, __COUNTER__) = \
        ::engine::detail::RegisterComponentType<T>(::engine::detail::DefaultTypeName(#T));        \
    }
#define DICHROMA_COMPONENT_EXPLICIT_NAME(T, name)                                                 \
    namespace {                                                                                   \
    [[maybe_unused]] const ::engine::TypeDescription& DICHROMA_DATA_CONCAT(dichromaComponent_, __COUNTER__) = \
        ::engine::detail::RegisterComponentType<T>(name);                                         \
    }
#define DICHROMA_DATA_PICK(_1, _2, chosen, ...) chosen
#define DICHROMA_COMPONENT(...) \
    DICHROMA_DATA_PICK(__VA_ARGS__, DICHROMA_COMPONENT_EXPLICIT_NAME, DICHROMA_COMPONENT_DEFAULT_NAME, )(__VA_ARGS__)

#define DICHROMA_DESCRIBED(T)                                                                     \
    namespace {                                                                                   \
    [[maybe_unused]] const ::engine::TypeDescription& DICHROMA_DATA_CONCAT(dichromaDescribed_, __COUNTER__) = \
        ::engine::detail::RegisterDescribedType<T>(::engine::detail::DefaultTypeName(#T));        \
    }

#define DICHROMA_ENUM(E, ...)                                                                     \
    namespace {                                                                                   \
    [[maybe_unused]] const bool DICHROMA_DATA_CONCAT(dichromaEnum_, __COUNTER__) =                \
        ::engine::detail::RegisterEnum<E>({__VA_ARGS__});                                         \
    }
