// Instantiate: copying a template hierarchy and remapping references into it.
#include "engine/base/Runtime.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RuntimeState.h"
#include "engine/base/Transform.h"

namespace engine {

using detail::State;
using detail::ForEachInHierarchy;

// Copies one object, then recurses into its children, recording each original and its copy in map.
// Run it inside a CreationBatch; otherwise Attach would wake components before their references
// are remapped.
GameObject* Runtime::CopyHierarchy(const GameObject& source, Transform* parentCopy, Scene* scene, InstantiateMap& map) {
  GameObject* go = CreateObject(source.name, scene);
  go->tag = source.tag;
  go->layer = source.layer;
  go->_activeSelf = source._activeSelf;
  map.Add(&source, go);
  const Transform& st = source.transform();
  Transform& t = go->transform();
  t._localPosition = st._localPosition;
  t._localRotation = st._localRotation;
  t._localScale = st._localScale;
  map.Add(&st, &t);
  // Slot 0 is the Transform, which CreateObject already made and whose local values are copied
  // above.
  for (int i = 1; i < source.componentCount(); ++i) {
    const Component* original = source.GetComponentAt(i);
    std::unique_ptr<Component> copy = ComponentRegistry::Copy(*original);
    if (!copy) {
      Log::Error("Instantiate: component '" + std::string(ComponentRegistry::NameOf(*original)) + "' on '" +
                 source.name + "' cannot be copied and is left out of the copy.");
      continue;
    }
    // Recorded before Attach, because the move leaves copy empty.
    map.Add(original, copy.get());
    Attach(go, std::move(copy));
  }
  // CreateObject lists each new object as a scene root, so a child copy has to leave that list
  // when it is linked to its parent.
  if (parentCopy) {
    auto& roots = scene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    t._parent = parentCopy;
    parentCopy->_children.push_back(&t);
  }
  // Recomputed because CreateObject ran before _activeSelf was copied and the parent linked. It
  // must precede the recursion, since children read this value.
  go->_activeInHierarchy = go->_activeSelf && (parentCopy ? parentCopy->gameObject()._activeInHierarchy : SceneIsLive(scene));
  for (int i = 0; i < st.childCount(); ++i) CopyHierarchy(st.GetChild(i)->gameObject(), &t, scene, map);
  return go;
}

namespace {
Object::InstantiateRemapper& Remapper() {
  static Object::InstantiateRemapper remapper;
  return remapper;
}
}  // namespace

void Object::SetInstantiateRemapper(InstantiateRemapper remapper) { Remapper() = std::move(remapper); }

GameObject* Runtime::InstantiateImpl(const GameObject& templ, Transform* parent, bool placed, Vector3 position,
                                     Quaternion rotation, InstantiateMap* mapOut, Scene* targetScene) {
  detail::RuntimeState& s = State();
  // A parent that is already dead counts as no parent.
  if (parent && parent->gameObject()._dead) parent = nullptr;
  // Under a parent the copy lives in the parent's scene (a template parent makes templates).
  Scene* scene = parent ? parent->gameObject().scene() : (targetScene ? targetScene : s.active);
  if (scene == nullptr || scene->_unloading) scene = s.active;
  GameObject* root = nullptr;
  {
    // Awake and OnEnable wait until this batch closes, or an outer one if open, so they see the
    // final parent, placement and remapped references.
    CreationBatch batch;
    InstantiateMap map;
    root = CopyHierarchy(templ, nullptr, scene, map);
    root->name = templ.name + "(Clone)";
    Transform& t = root->transform();
    if (parent) t.SetParent(parent, false);
    if (placed) t.SetPositionAndRotation(position, rotation);
    // Runs once the whole hierarchy is copied, so a reference to an object copied later can also
    // be found in map.
    for (const auto& [original, copy] : map._pairs) {
      auto* c = dynamic_cast<Component*>(copy);
      if (c && !dynamic_cast<Transform*>(c)) {
        if (Remapper()) Remapper()(*c, map);
        c->RemapReferences(map);
      }
    }
    // Moved only after the loop, which still reads map.
    if (mapOut) *mapOut = std::move(map);
  }
  return root;
}

}  // namespace engine
