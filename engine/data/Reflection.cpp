/*
 * Keeps the process-wide table of type descriptions and uses it to read, write and call members by
 * name. Registration adds a description once; later lookups go by name or by runtime type and
 * return pointers into that table. The component functions first find the description, then the
 * field or method, then convert the component to the instance pointer the stored functions expect.
 * Described structs go through the same field functions, which may call back into ReadDescribed
 * for nested structs.
 */
#include "engine/data/Reflection.h"

#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Scene.h"
#include "engine/data/SceneDocument.h"

namespace engine {

namespace {

struct Registry {
    // Descriptions live in unique_ptrs so the references handed out stay valid as the maps grow.
    std::vector<std::unique_ptr<TypeDescription>> descriptions;
    // std::less<> lets find take a string_view directly, without building a std::string for each
    // lookup.
    std::map<std::string, const TypeDescription*, std::less<>> byName;
    std::map<std::type_index, const TypeDescription*> byType;
};

Registry& TheRegistry() {
    // Built on first use, because the registration macros call Add from static initialisers in
    // other source files, whose order relative to this one is not fixed.
    static Registry registry;
    return registry;
}

// Builds the prefix shared by the error messages. Without a description it falls back to the C++
// type's display name, so unregistered components can still be reported.
std::string ComponentWhere(const Component& component, const TypeDescription* description) {
    return "object '" + ObjectPath(component.gameObject()) + "': component '" +
           (description ? description->name : TypeDisplayName(typeid(component))) + "'";
}

}  // namespace

// ---- registry ----------------------------------------------------------------------------------

const FieldInfo* TypeDescription::FindField(std::string_view fieldName) const {
    // The first match wins, so with two fields of one name the one described earlier is found.
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const TypeDescription* TypeRegistry::Find(std::string_view name) {
    Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeDescription* TypeRegistry::Find(std::type_index type) {
    Registry& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// typeid on the reference gives the runtime type and the match is exact: a subclass that was not
// registered gets null, not its base's description.
const TypeDescription* TypeRegistry::FindFor(const Component& component) { return Find(typeid(component)); }

const TypeDescription& TypeRegistry::Add(TypeDescription description) {
    Registry& r = TheRegistry();
    // Type is checked before name, so registering a type again under another name quietly returns
    // its first description and adds no alias.
    if (auto it = r.byType.find(description.type); it != r.byType.end()) return *it->second;
    if (auto it = r.byName.find(description.name); it != r.byName.end()) {
        Log::Error("Reflection: two types registered under the name '" + description.name + "'");
        // The result describes a different type than the caller passed in. RegisterComponentType
        // compares the type to notice this, so other callers must not assume a match.
        return *it->second;
    }
    r.descriptions.push_back(std::make_unique<TypeDescription>(std::move(description)));
    const TypeDescription* added = r.descriptions.back().get();
    r.byName.emplace(added->name, added);
    r.byType.emplace(added->type, added);
    return *added;
}

const MethodInfo* TypeDescription::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods) {
        if (m.name == methodName) return &m;
    }
    return nullptr;
}

namespace detail {

// Drops leading scope marks before the dots are put in, so "::QXiOSKit::Foo" and "QXiOSKit::Foo"
// both give "QXiOSKit.Foo".
std::string DefaultTypeName(std::string_view spelledName) {
    while (spelledName.substr(0, 2) == "::") spelledName.remove_prefix(2);
    return ComponentRegistry::DottedName(spelledName);
}

std::string ArgumentMismatch(const std::string& expected, const Value& got) {
    // Dereferencing inside typeid names the object's runtime type, which says more than "an
    // object". A null pointer has no such type and takes the general wording below.
    if (got.kind() == Value::Kind::Object && got.AsObject() != nullptr)
        return "expects " + expected + ", got a " + TypeDisplayName(typeid(*got.AsObject()));
    return "expects " + expected + ", got " + got.KindName();
}

}  // namespace detail

const char* Value::KindName() const {
    switch (_kind) {
        case Kind::None: return "nothing";
        case Kind::Bool: return "a bool";
        case Kind::Int:
        case Kind::Float: return "a number";
        case Kind::String: return "a string";
        case Kind::Object: return "an object";
        case Kind::Vector2: return "a Vector2";
        case Kind::Vector3: return "a Vector3";
        case Kind::Color: return "a Color";
    }
    return "nothing";
}

// ---- described structs -------------------------------------------------------------------------

bool ReadDescribed(const TypeDescription& type, void* instance, const Json& value, ReadContext& context) {
    if (!value.is_object()) return context.Fail(Expected("an object of " + type.name + " fields", value));
    // An object holding only "asset" stands for the contents of that asset, unless the type has
    // its own field of that name, in which case it is read as an ordinary field.
    if (value.size() == 1 && value.contains("asset") && type.FindField("asset") == nullptr) {
        const Json& name = value["asset"];
        if (!name.is_string()) return context.Fail(Expected("an asset name", name));
        std::string error;
        std::optional<Json> loaded = LoadAssetJsonForField(name.get_ref<const std::string&>(), error);
        if (!loaded) return context.Fail(error);
        // Errors inside name the asset file rather than the referring field.
        ReadContext assetContext;
        assetContext.where = AssetDisplayPath(name.get_ref<const std::string&>());
        if (!ReadDescribed(type, instance, *loaded, assetContext)) return context.Fail(assetContext.error);
        return true;
    }
    // Only the keys present are read, so absent fields keep their current values. Fields are
    // written as they are met: if the third key fails, the first two stay changed, and a caller
    // that needs all or nothing must restore them itself.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        if (field == nullptr) return context.Fail("unknown field '" + it.key() + "'");
        // The separator is needed only when a location is already there: a nested failure reads
        // "field 'a': field 'b'", without a leading colon at the top level.
        ReadContext::Scope scope(context, context.where.empty() ? "field '" + it.key() + "'" : ": field '" + it.key() + "'");
        if (!field->read(instance, *it, context)) return false;
    }
    return true;
}

Json WriteDescribed(const TypeDescription& type, const void* instance) {
    Json j = Json::object();
    for (const FieldInfo& field : type.fields) j[field.name] = field.write(instance);
    return j;
}

void VisitDescribedRefs(const TypeDescription& type, void* instance, RefVisitor& visitor) {
    for (const FieldInfo& field : type.fields) {
        // Fields without references leave this std::function empty, and calling an empty one
        // throws.
        if (field.visitRefs) field.visitRefs(instance, visitor);
    }
}

// ---- methods -----------------------------------------------------------------------------------

bool InvokeMethod(Component& component, std::string_view methodName, const Value& argument) {
    const TypeDescription* description = TypeRegistry::FindFor(component);
    const MethodInfo* method = description ? description->FindMethod(methodName) : nullptr;
    if (method == nullptr) {
        Log::Error(ComponentWhere(component, description) + ": no method '" + std::string(methodName) + "'");
        return false;
    }
    std::string error;
    // A found method implies a non-null description. fromComponent casts to the described type
    // before the pointer becomes void*, which matters when the Component base is not at the start
    // of the object. On a failed conversion the method is not run, and error continues the
    // sentence begun in the log line.
    if (!method->invoke(description->fromComponent(&component), argument, error)) {
        Log::Error(ComponentWhere(component, description) + ": method '" + std::string(methodName) + "' " + error);
        return false;
    }
    return true;
}

bool SendMessage(GameObject& gameObject, std::string_view methodName, const Value& argument) {
    // Animation events call this during play: walk the components in place, no list is made.
    bool found = false;
    // The count is read again on every pass, so a component appended by a called method is visited
    // too.
    for (int i = 0; i < gameObject.componentCount(); ++i) {
        Component* component = gameObject.GetComponentAt(i);
        const TypeDescription* description = TypeRegistry::FindFor(*component);
        // Asking first keeps InvokeMethod from logging "no method" for components that simply do
        // not take part.
        if (description == nullptr || description->FindMethod(methodName) == nullptr) continue;
        // Set whatever InvokeMethod returns: true means some component has the method, not that
        // its argument converted.
        found = true;
        InvokeMethod(*component, methodName, argument);
    }
    if (!found)
        Log::Error("object '" + ObjectPath(gameObject) + "': no component has a method '" + std::string(methodName) + "'");
    return found;
}

// ---- fields by name ----------------------------------------------------------------------------

bool SetField(Component& component, std::string_view fieldName, const Json& value, std::string* error) {
    const TypeDescription* description = TypeRegistry::FindFor(component);
    const FieldInfo* field = description ? description->FindField(fieldName) : nullptr;
    ReadContext context;
    context.where = ComponentWhere(component, description);
    if (field == nullptr) {
        context.Fail("unknown field '" + std::string(fieldName) + "'");
        if (error) *error = context.error;
        return false;
    }
    // Reading only queues references here; they are looked up below once the whole value has
    // parsed.
    std::vector<PendingReference> references;
    context.references = &references;
    context.where += ": field '" + std::string(fieldName) + "'";
    // Read into the live component only once the value is known to be good: a failed read may
    // have changed part of it, so a copy of the old JSON form restores it.
    Json previous = field->write(description->fromConstComponent(&component));
    void* instance = description->fromComponent(&component);
    bool ok = field->read(instance, value, context);
    if (ok && !references.empty()) {
        std::vector<GameObject*> roots;
        component.gameObject().scene()->GetRootGameObjects(roots);
        ok = ResolveReferences(roots, references, context.error);
    }
    // Covers both a failed read and a reference that did not resolve, since in either case the
    // field may already have changed.
    if (!ok) {
        // A separate context keeps the restore from overwriting the error that the caller is to
        // receive. The old value's references are queued and resolved anew, because its JSON form
        // holds them as data, not as pointers.
        ReadContext restore;
        std::vector<PendingReference> restoreReferences;
        restore.references = &restoreReferences;
        field->read(instance, previous, restore);
        std::vector<GameObject*> roots;
        component.gameObject().scene()->GetRootGameObjects(roots);
        std::string ignored;
        ResolveReferences(roots, restoreReferences, ignored);
        if (error) *error = context.error;
        return false;
    }
    return true;
}

std::optional<Json> GetField(const Component& component, std::string_view fieldName) {
    const TypeDescription* description = TypeRegistry::FindFor(component);
    const FieldInfo* field = description ? description->FindField(fieldName) : nullptr;
    // An undescribed component and an unknown field both give nullopt, which differs from a field
    // whose value is written as JSON null.
    if (field == nullptr) return std::nullopt;
    return field->write(description->fromConstComponent(&component));
}

}  // namespace engine
