// SceneDocument: builds scenes and prefab templates from JSON documents.
//
// Scene documents are content/scenes/NAME.scene.json; SceneManager loads them by NAME (the scene
// source and the Instantiate remapper are installed when the program starts; Install() is there
// for programs that removed them and is harmless to call again).
// Prefab documents are content/prefabs/NAME.prefab.json and are read by Resources::LoadPrefab.
//
//   {
//     "objects": [
//       {
//         "name": "Player", "tag": "Player", "layer": 8, "active": true,
//         "transform": {"position": [0, 1, 0], "rotation": 90, "scale": [1, 1, 1]},
//         "components": [
//           {"type": "PlayerMovement", "fields": {"_force": 12, "_body": {"ref": "Player/Rigidbody2D"}}},
//           {"type": "PlayerJump", "enabled": false}
//         ],
//         "children": [ { "name": "Body", ... } ]
//       },
//       {"prefab": "Coin", "name": "Coin1", "transform": {"position": [4, 2]},
//        "overrides": {"Coin": {"_value": 2}, "Sprite/SpriteRenderer": {"_color": "#FFCC00"}}}
//     ]
//   }
//
// A prefab document is one object of the same form ({"name": "Coin", "components": [...], ...}).
//
// Object keys: "name" (default "GameObject"), "tag" (default "Untagged"), "layer" (0..31),
// "active" (default true), "transform" (local "position", "rotation" as euler degrees [x, y, z], a
// single number for z, or [x, y, z, w], "scale"), "components", "children", "comment".
// Prefab instances: "prefab" (name under content/prefabs), optional "name", "tag", "layer",
// "active", "transform" (each replaces the template's), "overrides" (component fields, keyed by the
// component type on the instance root or "Child/Path/Type" below it), "components" and "children"
// (added to the instance root).
//
// Creation follows the document: every object and component is created, field values are set and
// references resolved inside one CreationBatch; when it ends, Awake and OnEnable run per object in
// document order (Start follows before its first update).
// References ({"ref": "Root/Child"} or {"ref": "Root/Child/ComponentType"}) name objects from the
// document's roots; in a prefab document the root is the prefab's own object.
//
// A document that does not load leaves nothing behind and logs one error naming the file, the
// object and the field:
//   "content/scenes/X.scene.json: object 'Player/Body': component 'PlayerMovement': field '_force':
//    expected a number, got \"abc\""
// Instantiate (Object::Instantiate) copies keep every reference that pointed inside the copied
// hierarchy pointing at the copy, and every other reference as it was (Install sets this up).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldCodec.h"

namespace engine {

class Scene;

class SceneDocument {
public:
    // Registers the scene source with SceneManager and the reference remapper for Instantiate.
    // Safe to call more than once.
    static void Install();

    // Builds content/scenes/NAME.scene.json into `scene`; false (error logged, scene untouched)
    // when the document is missing or broken.
    static bool LoadScene(std::string_view sceneName, Scene& scene);
    // Builds an already parsed scene document; `displayPath` names the file in messages.
    static bool BuildScene(const Json& document, const std::string& displayPath, Scene& scene, std::string& error);
    // Builds a prefab document as a template (GameObject::CreateTemplate: in no loaded scene,
    // never awake, never found by the finders).
    static GameObject* BuildPrefab(const Json& document, const std::string& displayPath, std::string& error);
};

// Finds the object (or, when the last segment names a component type, the component) at a
// '/'-separated path of object names starting at one of `roots`. Null when nothing matches, or
// when two objects along the way share the name (then `problem`, if given, says so).
Object* FindByPath(const std::vector<GameObject*>& roots, std::string_view path, std::string* problem = nullptr);

// Resolves queued references against `roots`; on the first failure sets `error` (prefixed by the
// reference's location) and returns false.
bool ResolveReferences(const std::vector<GameObject*>& roots, std::vector<PendingReference>& references,
                       std::string& error);

// Points every reference field of `copy` whose target `map` knows at the mapped object.
void RemapReferences(Component& copy, Object* (*map)(Object* original, void* user), void* user);

// "Root/Child/Name" of an object, by transform parents.
std::string ObjectPath(const GameObject& gameObject);

}  // namespace engine
