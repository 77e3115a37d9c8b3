/*
 * Turns parsed scene and prefab JSON into live objects, and holds the path and reference helpers
 * that go with it. Building has two phases: DocumentBuilder walks the JSON recursively, making
 * objects and reading component fields while references are queued, and then ResolveReferences
 * looks the queued paths up among the finished roots. The phases cannot be merged, because a field
 * may refer to an object that comes later in the document. Both run inside one CreationBatch, and
 * a failure in either removes what was built before the batch closes. LoadScene feeds this from
 * disk, and Install connects it to SceneManager and to Instantiate.
 */
#include "engine/data/SceneDocument.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Runtime.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

constexpr int kMaxDepth = 64;  // nesting of "children"; deeper documents are refused, not recursed

// Empty segments are kept so that callers can refuse them: "A//B" gives "A", "", "B", "A/" gives
// "A", "", and an empty path gives one empty segment, so the result has at least one entry. The
// views point into the caller's characters, which must outlive the result.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

// Looks at direct children and returns the first match in sibling order. ApplyOverrides uses this;
// references go through FindUniqueByName, which refuses duplicate names instead.
GameObject* FindChild(GameObject& parent, std::string_view name) {
    Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.name == name) return &child;
    }
    return nullptr;
}

// The component of the type registered under `typeName` on `gameObject` (exact type), or null.
Component* FindComponentByTypeName(GameObject& gameObject, std::string_view typeName) {
    // Answered before the registries are asked, so "Transform" works as a path segment or override
    // key whether or not it is registered.
    if (typeName == "Transform") return &gameObject.transform();
    // std::type_index has no default constructor, so void stands in until one of the registries
    // supplies the real type.
    std::type_index type = typeid(void);
    if (const ComponentType* registered = ComponentRegistry::Find(typeName)) {
        type = registered->type;
    } else if (const TypeDescription* description = TypeRegistry::Find(typeName)) {
        type = description->type;
    } else {
        return nullptr;
    }
    for (int i = 0; i < gameObject.componentCount(); ++i) {
        Component* c = gameObject.GetComponentAt(i);
        // typeid on the dereferenced pointer gives the dynamic type, so a subclass of the named
        // type does not match. With several components of the type, the first one is returned.
        if (std::type_index(typeid(*c)) == type) return c;
    }
    return nullptr;
}

// Builds one document's objects. Every object made is recorded so a failure can remove them all.
class DocumentBuilder {
public:
    // `scene` null: the objects are prefab templates (in no loaded scene, never awake).
    DocumentBuilder(const std::string& displayPath, Scene* scene) : _displayPath(displayPath), _scene(scene) {
        // The context points at this builder's own list, so a copied builder would go on queueing
        // into the original's list.
        _context.references = &_references;
    }

    // Builds one object (plain or prefab instance) under `parent` (null: a root of the document).
    GameObject* BuildObject(const Json& j, Transform* parent, const std::string& parentPath, int depth);

    // Call this once all roots are built: a path to an object that does not exist yet counts as a
    // failure. The error from ResolveReferences starts at the field's location, so the document's
    // path is put in front here.
    bool ResolveAll(const std::vector<GameObject*>& roots) {
        if (ResolveReferences(roots, _references, _error)) return true;
        _error = _displayPath + ": " + _error;
        return false;
    }

    void DestroyAll() {
        // Runs backwards, so the newest root goes first. The list holds depth 0 objects; anything
        // deeper hangs below one of them, including a half-built child.
        for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) {
            if (GameObject* root = it->Get()) Object::DestroyImmediate(root);
        }
        _roots.clear();
    }

    // Meaningful after a failed call; each failure path writes the message before reporting.
    const std::string& error() const { return _error; }
    std::string& error() { return _error; }
    // The style asset `{"style": "palette.accent"}` values are looked up in (content/styles/NAME.json).
    void SetStyle(std::string name) { _styleName = std::move(name); }
    // Gives the roots in document order, leaving out any whose Ref no longer yields an object.
    std::vector<GameObject*> Roots() const {
        std::vector<GameObject*> roots;
        for (const Ref<GameObject>& r : _roots) {
            if (GameObject* g = r.Get()) roots.push_back(g);
        }
        return roots;
    }

private:
    // Returns false so that a bool method can report and leave in one statement. BuildObject
    // ignores the result and returns null itself.
    bool Fail(const std::string& where, const std::string& reason) {
        _error = _displayPath + ": " + where + ": " + reason;
        return false;
    }
    // For errors left by a field reader in the shared context, whose location lacks the document's
    // path. ApplyTransform puts that path into its own context and so copies the error unchanged.
    bool FailContext() {
        _error = _displayPath + ": " + _context.error;
        return false;
    }
    bool ApplyProperties(const Json& j, GameObject& go, const std::string& where);
    bool ApplyTransform(const Json& j, GameObject& go, const std::string& where);
    bool AddComponents(const Json& j, GameObject& go, const std::string& where);
    bool ReadComponentFields(const Json& fields, Component& component, const TypeDescription& description,
                             const std::string& where);
    // Replaces style references in `value` (anywhere inside it); false with the error set when
    // one does not resolve. `out` is written only when something was replaced.
    bool ResolveStyle(const Json& value, Json& out, bool& replaced, const std::string& where);
    bool ApplyOverrides(const Json& overrides, GameObject& instance, const std::string& where);
    bool BuildChildren(const Json& j, GameObject& go, const std::string& path, int depth);
    GameObject* MakeObject(const std::string& name, Transform* parent);
    GameObject* MakeInstance(const GameObject& prefab, Transform* parent);

    std::string _displayPath;
    // Null selects template objects in MakeObject.
    Scene* _scene;
    std::string _error;
    // Shared by all component fields of the document, so references from every object end up in
    // one list.
    ReadContext _context;
    // Filled while fields are read and emptied by a successful ResolveAll.
    std::vector<PendingReference> _references;
    std::vector<Ref<GameObject>> _roots;
    std::string _styleName = "Default";
    // Loaded at the first style reference and kept for the rest of the build. SetStyle does not
    // reset it, so the name has to be set before any object is built.
    std::optional<Json> _style;
};

// Requires "style" to be the sole key. An object with further keys is ordinary data, though
// references nested inside it are still replaced.
bool IsStyleReference(const Json& j) { return j.is_object() && j.size() == 1 && j.contains("style"); }

// Recurses through arrays and objects until it meets a style reference. `replaced` tells the
// caller whether to use `out` or the original value, so values without references are never
// copied. A false return means failure, not "nothing replaced".
bool DocumentBuilder::ResolveStyle(const Json& value, Json& out, bool& replaced, const std::string& where) {
    replaced = false;
    if (IsStyleReference(value)) {
        const Json& key = value["style"];
        if (!key.is_string()) return Fail(where, "style: " + Expected("an entry name such as \"palette.accent\"", key));
        // A document without style references never reaches this, so it does not need its style
        // file to exist.
        if (!_style) {
            std::string error;
            _style = Resources::LoadJson("styles/" + _styleName, error);
            if (!_style) return Fail(where, "style '" + _styleName + "': " + error);
        }
        const Json* node = &*_style;
        const std::string& path = key.get_ref<const std::string&>();
        size_t start = 0;
        // Walks the style document one dotted part at a time: "palette.accent" first takes
        // "palette" (start 0, dot 7), then "accent" (start 8, no further dot) and stops. An empty
        // part, as in "palette." or "a..b", fails, as does stepping into something that is not an
        // object.
        while (true) {
            const size_t dot = path.find('.', start);
            const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            auto it = node->is_object() ? node->find(part) : node->end();
            if (part.empty() || !node->is_object() || it == node->end())
                return Fail(where, "style '" + _styleName + "' has no entry '" + path + "'");
            node = &*it;
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        // The entry is taken as it stands and not searched again, so a style reference stored
        // inside a style file is not followed.
        out = *node;
        replaced = true;
        return true;
    }
    if (value.is_array() || value.is_object()) {
        Json copy;
        bool any = false;
        for (auto it = value.begin(); it != value.end(); ++it) {
            Json inner;
            bool innerReplaced = false;
            if (!ResolveStyle(*it, inner, innerReplaced, where)) return false;
            if (!innerReplaced) continue;
            // The copy is made at the first replacement and kept for later ones; copying again
            // would throw away the elements already replaced.
            if (!any) copy = value;
            any = true;
            if (value.is_array())
                copy[static_cast<size_t>(it - value.begin())] = std::move(inner);
            else
                copy[it.key()] = std::move(inner);
        }
        if (any) {
            out = std::move(copy);
            replaced = true;
        }
    }
    return true;
}

// Roots pass an empty parent path, which gives "Player" rather than "/Player"; a child then gives
// "Player/Body".
std::string JoinPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

// The object is made first and parented second, so a child starts out as a parentless object of
// the scene, or as a parentless template.
GameObject* DocumentBuilder::MakeObject(const std::string& name, Transform* parent) {
    GameObject* go = _scene == nullptr ? GameObject::CreateTemplate(name) : GameObject::Create(name, _scene);
    if (parent != nullptr) go->transform().SetParent(parent, false);
    return go;
}

GameObject* DocumentBuilder::MakeInstance(const GameObject& prefab, Transform* parent) {
    GameObject* go = nullptr;
    if (parent == nullptr) {
        // Instantiate places a parentless copy in the active scene; a holder in the scene being
        // built takes it there instead.
        GameObject* holder = MakeObject("holder", nullptr);
        go = Object::Instantiate(prefab, &holder->transform());
        // Must come before the holder is destroyed, or the instance would be destroyed along with
        // its parent.
        go->transform().SetParent(nullptr, false);
        Object::DestroyImmediate(holder);
    } else {
        go = Object::Instantiate(prefab, parent);
    }
    // Gives the copy the template's exact name, whatever Instantiate called it. BuildObject may
    // then replace it with the name from the document.
    go->name = prefab.name;
    return go;
}

// Sets just the parts that are present, so a prefab instance keeps the template's position,
// rotation or scale where the document is silent. Style references are not resolved here; they
// work in component fields alone.
bool DocumentBuilder::ApplyTransform(const Json& j, GameObject& go, const std::string& where) {
    if (!j.is_object()) return Fail(where, "transform: " + Expected("an object", j));
    Transform& t = go.transform();
    for (auto it = j.begin(); it != j.end(); ++it) {
        // A fresh context per key keeps these reads apart from the shared one and lets the message
        // name the exact transform key.
        ReadContext context;
        context.where = _displayPath + ": " + where + ": transform " + it.key();
        if (it.key() == "position") {
            Vector3 v;
            if (!FieldCodec<Vector3>::Read(v, *it, context)) return (_error = context.error, false);
            t.SetLocalPosition(v);
        } else if (it.key() == "rotation") {
            Quaternion q;
            // A bare number turns about z, in degrees: 90 becomes Euler(0, 0, 90). Other forms are
            // left to the Quaternion codec.
            if (it->is_number()) {
                q = Quaternion::Euler(0.0f, 0.0f, it->get<float>());
            } else if (!FieldCodec<Quaternion>::Read(q, *it, context)) {
                return (_error = context.error, false);
            }
            t.SetLocalRotation(q);
        } else if (it.key() == "scale") {
            Vector3 v;
            // A bare number scales uniformly: 2 becomes (2, 2, 2).
            if (it->is_number()) {
                v = Vector3{it->get<float>(), it->get<float>(), it->get<float>()};
            } else if (!FieldCodec<Vector3>::Read(v, *it, context)) {
                return (_error = context.error, false);
            }
            // A two-element scale leaves z unscaled: [2, 3] becomes (2, 3, 1), whatever the codec
            // put in z.
            if (it->is_array() && it->size() == 2) v.z = 1.0f;
            t.SetLocalScale(v);
        } else {
            return Fail(where, "unknown transform key '" + it.key() + "'");
        }
    }
    return true;
}

// An absent key changes nothing, so a new object keeps its defaults and an instance keeps what the
// template gave it. Properties before a bad one are already applied when this fails; the caller is
// expected to discard the whole build.
bool DocumentBuilder::ApplyProperties(const Json& j, GameObject& go, const std::string& where) {
    if (auto it = j.find("tag"); it != j.end()) {
        if (!it->is_string()) return Fail(where, "tag: " + Expected("a string", *it));
        go.tag = it->get<std::string>();
    }
    if (auto it = j.find("layer"); it != j.end()) {
        // The range is checked in 64 bits before narrowing to int, so 4294967304 is refused
        // instead of wrapping round to 8. A value written as 8.0 is refused too, since it is not
        // an integer in the JSON.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31)
            return Fail(where, "layer: " + Expected("a whole number from 0 to 31", *it));
        go.layer = it->get<int>();
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) return Fail(where, "active: " + Expected("true or false", *it));
        go.SetActive(it->get<bool>());
    }
    if (auto it = j.find("transform"); it != j.end()) {
        if (!ApplyTransform(*it, go, where)) return false;
    }
    return true;
}

// Shared by new components and prefab overrides. Fields that are not named keep their current
// value, which is what lets an override change one field of a template. Reference fields are
// queued here and get their target in ResolveAll.
bool DocumentBuilder::ReadComponentFields(const Json& fields, Component& component, const TypeDescription& description,
                                          const std::string& where) {
    if (!fields.is_object()) return Fail(where, "fields: " + Expected("an object", fields));
    // Field readers take an untyped pointer to the described type, so the conversion has to go
    // through the description; passing the Component pointer directly could give a wrong address.
    void* instance = description.fromComponent(&component);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = description.FindField(it.key());
        if (field == nullptr) return Fail(where, "unknown field '" + it.key() + "'");
        const std::string fieldWhere = where + ": field '" + it.key() + "'";
        Json styled;
        bool replaced = false;
        // Styles are replaced before the read, so field readers see plain values and need no
        // knowledge of styles. This covers references nested inside arrays and objects as well.
        if (!ResolveStyle(*it, styled, replaced, fieldWhere)) return false;
        // Set before each read, since the context is shared and would otherwise still name the
        // previous field in messages.
        _context.where = fieldWhere;
        if (!field->read(instance, replaced ? styled : *it, _context)) return FailContext();
    }
    return true;
}

// Components are added in array order. Each entry's type and keys are checked before its component
// is created; a later failure leaves the component on the object until DestroyAll removes the
// root.
bool DocumentBuilder::AddComponents(const Json& j, GameObject& go, const std::string& where) {
    if (!j.is_array()) return Fail(where, "components: " + Expected("an array", j));
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& c = j[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return Fail(where, "component " + std::to_string(i) + ": " + Expected("{\"type\": \"Name\", ...}", c));
        const std::string& typeName = c["type"].get_ref<const std::string&>();
        // Caught separately so that the message can point to the "transform" key instead of
        // calling the type unknown.
        if (typeName == "Transform") return Fail(where, "every object has its Transform; set it under \"transform\"");
        if (!ComponentRegistry::Has(typeName)) return Fail(where, "unknown component type '" + typeName + "'");
        std::string componentWhere = where + ": component '" + typeName + "'";
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled" && it.key() != "comment")
                return Fail(componentWhere, "unknown key '" + it.key() + "' (fields go under \"fields\")");
        }
        Component* component = go.AddComponent(typeName);
        if (component == nullptr) return Fail(where, "component '" + typeName + "' could not be created");
        // The fields are those of the type actually made (a type registered without Describe has none).
        const TypeDescription* description = TypeRegistry::FindFor(*component);
        if (auto it = c.find("enabled"); it != c.end()) {
            if (!it->is_boolean()) return Fail(componentWhere, "enabled: " + Expected("true or false", *it));
            // Only a Behaviour has an enabled state. Giving "enabled" for another component is an
            // error even when the value is true.
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (behaviour == nullptr) return Fail(componentWhere, "enabled: the component cannot be disabled");
            behaviour->SetEnabled(it->get<bool>());
        }
        if (auto it = c.find("fields"); it != c.end()) {
            if (description == nullptr) {
                // An empty "fields" object is accepted for a component without a description;
                // anything else would be dropped silently, so it is refused.
                if (!it->is_object() || !it->empty())
                    return Fail(componentWhere, "the component has no fields to set");
            } else if (!ReadComponentFields(*it, *component, *description, componentWhere)) {
                return false;
            }
        }
    }
    return true;
}

// Runs on a freshly copied instance and changes components that came with the template; it does
// not add any. Every key must lead to an existing component that has a description.
bool DocumentBuilder::ApplyOverrides(const Json& overrides, GameObject& instance, const std::string& path) {
    std::string where = "object '" + path + "'";
    if (!overrides.is_object()) return Fail(where, "overrides: " + Expected("an object", overrides));
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        // The last slash separates the object path from the component type:
        // "Sprite/SpriteRenderer" is the SpriteRenderer on child "Sprite", while "Coin" with no
        // slash is a component on the instance root.
        size_t slash = key.rfind('/');
        std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
        GameObject* target = &instance;
        std::string targetWhere = where;
        if (slash != std::string::npos) {
            // The path is cut from a view of `key`, not from a temporary string, because the
            // segments point into those characters for the length of the loop. An empty segment,
            // as in "/Coin" or "A//Coin", is reported as a missing child.
            for (std::string_view segment : SplitPath(std::string_view(key).substr(0, slash))) {
                target = segment.empty() ? nullptr : FindChild(*target, segment);
                if (target == nullptr)
                    return Fail(where, "override '" + key + "': no child object '" + key.substr(0, slash) + "'");
            }
            targetWhere = "object '" + path + "/" + key.substr(0, slash) + "'";
        }
        Component* component = FindComponentByTypeName(*target, typeName);
        const TypeDescription* description = component ? TypeRegistry::FindFor(*component) : nullptr;
        if (component == nullptr || description == nullptr)
            return Fail(where, "override '" + key + "': no component '" + typeName + "'");
        if (!ReadComponentFields(*it, *component, *description, targetWhere + ": component '" + typeName + "'"))
            return false;
    }
    return true;
}

// Recurses with BuildObject, one level deeper per call, and stops at the first child that fails.
// Siblings already built stay in place for DestroyAll.
bool DocumentBuilder::BuildChildren(const Json& j, GameObject& go, const std::string& path, int depth) {
    if (!j.is_array()) return Fail("object '" + path + "'", "children: " + Expected("an array", j));
    for (const Json& child : j) {
        if (BuildObject(child, &go.transform(), path, depth + 1) == nullptr) return false;
    }
    return true;
}

// Returns null with the error set on failure. Checks of the name, the prefab and the keys come
// before creation; later failures leave a partial object under its root, so the caller must call
// DestroyAll.
GameObject* DocumentBuilder::BuildObject(const Json& j, Transform* parent, const std::string& parentPath, int depth) {
    if (!j.is_object()) {
        Fail(parentPath.empty() ? "objects" : "object '" + parentPath + "': children", Expected("an object", j));
        return nullptr;
    }
    // Roots are depth 0, so an object at depth 64 is still built and one at depth 65 is refused.
    if (depth > kMaxDepth) {
        Fail("object '" + parentPath + "'", "children nested deeper than " + std::to_string(kMaxDepth));
        return nullptr;
    }
    std::string name;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) {
            Fail("object '" + JoinPath(parentPath, "?") + "'", "name: " + Expected("a string", *it));
            return nullptr;
        }
        name = it->get<std::string>();
    }

    bool isInstance = j.contains("prefab");
    static const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children", "comment"};
    static const char* const kInstanceKeys[] = {"prefab",    "name",       "tag",      "layer",   "active",
                                                "transform", "components", "overrides", "children", "comment"};
    GameObject* go = nullptr;
    std::string path;
    if (isInstance) {
        const Json& prefabName = j["prefab"];
        if (!prefabName.is_string()) {
            Fail("object '" + JoinPath(parentPath, name.empty() ? "?" : name) + "'", "prefab: " + Expected("a prefab name", prefabName));
            return nullptr;
        }
        std::string prefabError;
        GameObject* prefab = Resources::LoadPrefab(prefabName.get_ref<const std::string&>(), prefabError);
        // An unnamed instance takes the template's name. If the prefab did not load, the path
        // below falls back to the name asked for, so the message still identifies the object.
        if (name.empty() && prefab != nullptr) name = prefab->name;
        path = JoinPath(parentPath, name.empty() ? prefabName.get<std::string>() : name);
        if (prefab == nullptr) {
            Fail("object '" + path + "'", "prefab '" + prefabName.get<std::string>() + "': " + prefabError);
            return nullptr;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(std::begin(kInstanceKeys), std::end(kInstanceKeys), it.key()) == std::end(kInstanceKeys)) {
                Fail("object '" + path + "'", "unknown key '" + it.key() + "'");
                return nullptr;
            }
        }
        go = MakeInstance(*prefab, parent);
        go->name = name;
        // Recorded before anything further can fail; otherwise DestroyAll would miss this root.
        if (depth == 0) _roots.emplace_back(go);
    } else {
        if (name.empty()) name = "GameObject";
        path = JoinPath(parentPath, name);
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys)) {
                Fail("object '" + path + "'", "unknown key '" + it.key() + "'");
                return nullptr;
            }
        }
        go = MakeObject(name, parent);
        if (depth == 0) _roots.emplace_back(go);
    }

    std::string where = "object '" + path + "'";
    if (!ApplyProperties(j, *go, where)) return nullptr;
    // Overrides come before "components" and "children", so their keys are matched against the
    // template's own contents and not against what this document adds.
    if (auto it = j.find("overrides"); isInstance && it != j.end()) {
        if (!ApplyOverrides(*it, *go, path)) return nullptr;
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!AddComponents(*it, *go, where)) return nullptr;
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!BuildChildren(*it, *go, path, depth)) return nullptr;
    }
    return go;
}

}  // namespace

// ---- paths and references ----------------------------------------------------------------------

namespace {

// The one object named `name` among `candidates`; null when there is none, and null with
// `ambiguous` set when there are several (a reference must not pick one silently).
template <class Candidates, class Get>
GameObject* FindUniqueByName(const Candidates& candidates, int count, Get get, std::string_view name, bool& ambiguous) {
    GameObject* found = nullptr;
    for (int i = 0; i < count; ++i) {
        GameObject* candidate = get(candidates, i);
        if (candidate->name != name) continue;
        // The scan goes on after the first hit because a second one makes the name unusable.
        // `ambiguous` is set but never cleared here, so the caller must start it at false.
        if (found != nullptr) {
            ambiguous = true;
            return nullptr;
        }
        found = candidate;
    }
    return found;
}

}  // namespace

// The first segment must be a root and each later one a direct child of the object before it. A
// path with one segment can therefore name a root object but not a component.
Object* FindByPath(const std::vector<GameObject*>& roots, std::string_view path, std::string* problem) {
    std::vector<std::string_view> segments = SplitPath(path);
    for (std::string_view s : segments) {
        // `problem` stays untouched for empty segments and for plain misses, so the caller's
        // default text stands.
        if (s.empty()) return nullptr;
    }
    bool ambiguous = false;
    auto ambiguity = [&](std::string_view name) -> Object* {
        if (problem) *problem = "is ambiguous: more than one object is named '" + std::string(name) + "' there";
        return nullptr;
    };
    GameObject* current = FindUniqueByName(
        roots, static_cast<int>(roots.size()), [](const std::vector<GameObject*>& r, int i) { return r[static_cast<size_t>(i)]; },
        segments[0], ambiguous);
    if (ambiguous) return ambiguity(segments[0]);
    if (current == nullptr) return nullptr;
    for (size_t i = 1; i < segments.size(); ++i) {
        Transform& t = current->transform();
        GameObject* child = FindUniqueByName(
            t, t.childCount(), [](const Transform& parent, int k) { return &parent.GetChild(k)->gameObject(); }, segments[i],
            ambiguous);
        if (ambiguous) return ambiguity(segments[i]);
        if (child == nullptr) {
            // A component type is tried on the last segment alone, and after child objects. For
            // "Player/Rigidbody2D", a child object named "Rigidbody2D" would win over the
            // component.
            if (i + 1 == segments.size()) return FindComponentByTypeName(*current, segments[i]);
            return nullptr;
        }
        current = child;
    }
    return current;
}

bool ResolveReferences(const std::vector<GameObject*>& roots, std::vector<PendingReference>& references,
                       std::string& error) {
    for (PendingReference& r : references) {
        // Default wording, replaced by FindByPath when the name is ambiguous.
        std::string problem = "not found";
        Object* target = FindByPath(roots, r.path, &problem);
        if (target == nullptr) {
            error = r.where + ": reference '" + r.path + "' " + problem;
            return false;
        }
        std::string reason;
        // The field may refuse the target and give its own reason. References assigned before a
        // failure are not undone, which is why callers destroy the objects afterwards.
        if (!r.assign(r.ref, target, reason)) {
            error = r.where + ": reference '" + r.path + "' " + reason;
            return false;
        }
    }
    // Reached on full success only; after a failure the list keeps its entries.
    references.clear();
    return true;
}

// Climbs from the object to its root, putting each parent's name in front: "Body" becomes
// "Player/Body".
std::string ObjectPath(const GameObject& gameObject) {
    std::string path = gameObject.name;
    for (const Transform* t = gameObject.transform().parent(); t != nullptr; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Writes the forms that name a target by asset or by path. FindByPath can read a "ref" back only
// where the names along the path are unique among their siblings. A null target, or one that is
// neither a GameObject nor a Component, becomes JSON null.
Json ReferenceToJson(const Object* target) {
    if (target == nullptr) return nullptr;
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    const Component* component = dynamic_cast<const Component*>(target);
    if (component != nullptr) go = &component->gameObject();
    if (go == nullptr) return nullptr;
    // A prefab template, or a component on one, is written as its asset.
    std::string prefabName = Resources::NameOfPrefab(go);
    if (!prefabName.empty()) return Json{{"asset", "prefabs/" + prefabName}};
    std::string path = ObjectPath(*go);
    if (component != nullptr) {
        // Written literally to match the spelling that FindComponentByTypeName handles specially.
        if (dynamic_cast<const Transform*>(component) != nullptr) {
            path += "/Transform";
        } else {
            path += "/" + TypeDisplayName(typeid(*component));
        }
    }
    return Json{{"ref", path}};
}

namespace {

// Visits reference fields and redirects those whose target has a counterpart in the map. The
// callback and `user` are borrowed, so both must stay valid while visiting.
class RemapVisitor : public RefVisitor {
public:
    RemapVisitor(Object* (*map)(Object*, void*), void* user) : _map(map), _user(user) {}
    void Visit(Object* target, void* ref, bool (*assign)(void*, Object*, std::string&)) override {
        if (target == nullptr) return;
        Object* mapped = _map(target, _user);
        // No counterpart means the target lies outside the copied hierarchy, so the reference
        // stays as it is.
        if (mapped == nullptr || mapped == target) return;
        std::string ignored;
        assign(ref, mapped, ignored);
    }

private:
    Object* (*_map)(Object*, void*);
    void* _user;
};

}  // namespace

void RemapReferences(Component& copy, Object* (*map)(Object* original, void* user), void* user) {
    // A component without a description exposes no fields to visit and is left alone.
    const TypeDescription* description = TypeRegistry::FindFor(copy);
    if (description == nullptr) return;
    RemapVisitor visitor(map, user);
    VisitDescribedRefs(*description, description->fromComponent(&copy), visitor);
}

// ---- documents ---------------------------------------------------------------------------------

bool SceneDocument::BuildScene(const Json& document, const std::string& displayPath, Scene& scene, std::string& error) {
    // The document's outer form and its style name are checked before the builder exists, so these
    // failures need no clean-up.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        error = displayPath + ": " + Expected("a scene {\"objects\": [...]}", document);
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "objects" && it.key() != "comment" && it.key() != "style") {
            error = displayPath + ": unknown key '" + it.key() + "'";
            return false;
        }
    }
    std::string styleName = "Default";
    if (auto it = document.find("style"); it != document.end()) {
        if (!it->is_string()) {
            error = displayPath + ": style: " + Expected("a style name", *it);
            return false;
        }
        styleName = it->get<std::string>();
    }
    // Awake and OnEnable wait until every object exists and every reference is resolved; they
    // then run per object in creation order (document order).
    CreationBatch batch;
    DocumentBuilder builder(displayPath, &scene);
    builder.SetStyle(styleName);
    bool ok = true;
    for (const Json& object : document["objects"]) {
        if (builder.BuildObject(object, nullptr, "", 0) == nullptr) {
            ok = false;
            break;
        }
    }
    // Paths are looked up among this document's roots, so a reference cannot reach objects that
    // were already in the scene.
    if (ok) ok = builder.ResolveAll(builder.Roots());
    if (!ok) {
        error = builder.error();
        // Must happen while the batch is still open, so that objects of a failed document are gone
        // before Awake would run.
        builder.DestroyAll();
        return false;
    }
    return true;
}

GameObject* SceneDocument::BuildPrefab(const Json& document, const std::string& displayPath, std::string& error) {
    CreationBatch batch;
    DocumentBuilder builder(displayPath, nullptr);
    // A prefab names its style on its root object: {"name": "Button", "style": "Default", ...}.
    const Json* body = &document;
    // Declared at function level because `body` may point to it until BuildObject returns.
    Json withoutStyle;
    if (document.is_object()) {
        if (auto it = document.find("style"); it != document.end()) {
            if (!it->is_string()) {
                error = displayPath + ": style: " + Expected("a style name", *it);
                return nullptr;
            }
            builder.SetStyle(it->get<std::string>());
            // BuildObject refuses "style" as an unknown key, so it is removed from a copy; the
            // caller's document is const and stays unchanged.
            withoutStyle = document;
            withoutStyle.erase("style");
            body = &withoutStyle;
        }
    }
    // Depth 0 records the root in the builder, so DestroyAll below can find it even when
    // BuildObject returns null. A document that is not an object is also reported from here.
    GameObject* root = builder.BuildObject(*body, nullptr, "", 0);
    // Paths in a prefab start at its own root object.
    if (root == nullptr || !builder.ResolveAll({root})) {
        builder.DestroyAll();
        root = nullptr;
    }
    if (root == nullptr) error = builder.error();
    return root;
}

// Finds the file, parses it and builds it, logging the error here because the steps only return
// it. BuildScene and BuildPrefab do not log, so their callers must handle `error`.
bool SceneDocument::LoadScene(std::string_view sceneName, Scene& scene) {
    std::string error;
    std::optional<std::string> path = Resources::FilePath("scenes/" + std::string(sceneName), ".scene.json", error);
    if (!path) {
        Log::Error(error);
        return false;
    }
    std::string display = Resources::DisplayPath("scenes/" + std::string(sceneName), ".scene.json");
    std::shared_ptr<const Json> document = Resources::ReadJsonDocument(*path, display, error);
    if (!document) {
        // A failed read may come back with no message, in which case nothing is logged here and
        // false is the sole sign of failure.
        if (!error.empty()) Log::Error(error);
        return false;
    }
    if (!BuildScene(*document, display, scene, error)) {
        Log::Error(error);
        return false;
    }
    return true;
}

}  // namespace engine

namespace engine {

namespace {

// Adapts InstantiateMap::Lookup to the plain function pointer that RemapReferences takes; `map`
// must point to an InstantiateMap.
Object* LookupCopy(Object* original, void* map) { return static_cast<const InstantiateMap*>(map)->Lookup(original); }

// A pure test that logs nothing. The error_code overload makes file system errors count as "not
// there" instead of throwing.
bool SceneDocumentExists(std::string_view sceneName) {
    std::string error;
    std::optional<std::string> path = Resources::FilePath("scenes/" + std::string(sceneName), ".scene.json", error);
    std::error_code ignored;
    return path && std::filesystem::is_regular_file(*path, ignored);
}

// The engine library is linked whole, so this runs in every program that uses the engine.
[[maybe_unused]] const bool kInstalledAtStartUp = (SceneDocument::Install(), true);

}  // namespace

void SceneDocument::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Registers a loader together with an existence test. The loader returns false both for an
    // unknown name and for a broken document; in the second case LoadScene has logged the reason.
    SceneManager::RegisterSceneSource(
        [](std::string_view sceneName, Scene& scene) {
            // An unknown name is not an error here: SceneManager reports it once for all sources.
            if (!SceneDocumentExists(sceneName)) return false;
            return LoadScene(sceneName, scene);
        },
        &SceneDocumentExists);
    Object::SetInstantiateRemapper([](Component& copy, const InstantiateMap& map) {
        // The const_cast is needed only to pass the map as void*; LookupCopy casts it back to
        // const, so the map is not modified through it.
        RemapReferences(copy, &LookupCopy, const_cast<InstantiateMap*>(&map));
    });
}

}  // namespace engine
