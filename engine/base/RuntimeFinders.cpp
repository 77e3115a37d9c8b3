// Finders over the loaded scenes: components by type, objects by name and tag, persistence.
#include "engine/base/Runtime.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RuntimeState.h"
#include "engine/base/Transform.h"

namespace engine {

using detail::State;
using detail::ForEachInHierarchy;

namespace {
// Depth-first search: an object's own components are tested in list order before any child, so the
// match nearest the root of a branch wins. An inactive object ends its whole branch, but a
// component's enabled flag is not tested, so a disabled component on an active object can still be
// returned.
Component* FindInHierarchy(GameObject* go, detail::ComponentMatch match) {
  if (!go->activeInHierarchy() || go->IsDestroyed()) return nullptr;
  for (int i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (!c->IsDestroyed() && match(c)) return c;
  }
  Transform& t = go->transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (Component* c = FindInHierarchy(&t.GetChild(i)->gameObject(), match)) return c;
  return nullptr;
}
// Same walk and filters as FindInHierarchy, but a match does not stop it; out is handed to sink
// untouched, so this function needs no knowledge of the result type.
void CollectInHierarchy(GameObject* go, detail::ComponentMatch match, detail::ComponentSink sink, void* out) {
  if (!go->activeInHierarchy() || go->IsDestroyed()) return;
  for (int i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (!c->IsDestroyed() && match(c)) sink(out, c);
  }
  Transform& t = go->transform();
  for (int i = 0; i < t.childCount(); ++i) CollectInHierarchy(&t.GetChild(i)->gameObject(), match, sink, out);
}
// fn returns true to stop the search. The persistent scene comes last, so a match in a loaded
// scene wins over one there. fn must not add or remove scenes, because s.scenes is being iterated.
template <class Fn>
void ForEachSearchedScene(Fn&& fn) {
  detail::RuntimeState& s = State();
  for (const auto& scene : s.scenes)
    if (scene->isLoaded() && fn(scene.get())) return;
  if (s.persistent) fn(s.persistent.get());
}
}  // namespace

namespace {
// match is taken by reference, so a single predicate object serves the whole recursion.
template <class Fn>
GameObject* FindObjectInHierarchy(GameObject* go, Fn& match) {
  if (!go->activeInHierarchy() || go->IsDestroyed()) return nullptr;
  if (match(go)) return go;
  Transform& t = go->transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (GameObject* found = FindObjectInHierarchy(&t.GetChild(i)->gameObject(), match)) return found;
  return nullptr;
}
template <class Fn>
GameObject* FindObject(Fn match) {
  GameObject* found = nullptr;
  ForEachSearchedScene([&](Scene* scene) {
    // Testing found ends the root loop; the return value below then ends the scene loop.
    for (int i = 0; i < scene->rootCount() && !found; ++i) found = FindObjectInHierarchy(scene->GetRootAt(i), match);
    return found != nullptr;
  });
  return found;
}
}  // namespace

// A name without a slash matches at any depth. With a slash, the first part must name a root:
// "Level/Door/Handle" gives slash 5, rootName "Level" and rest "Door/Handle", which is looked up
// from that root's Transform.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos)
    return FindObject([nameOrPath](GameObject* go) { return go->name == nameOrPath; });
  std::string_view rootName = nameOrPath.substr(0, slash);
  std::string_view rest = nameOrPath.substr(slash + 1);
  GameObject* found = nullptr;
  ForEachSearchedScene([&](Scene* scene) {
    for (int i = 0; i < scene->rootCount() && !found; ++i) {
      GameObject* root = scene->GetRootAt(i);
      // Several roots may share a name, so one that lacks the rest of the path does not end the
      // search.
      if (root->name != rootName || !root->activeInHierarchy()) continue;
      Transform* t = root->transform().Find(rest);
      // The target is tested itself, since an active root can have inactive descendants.
      if (t && t->gameObject().activeInHierarchy() && !t->gameObject().IsDestroyed()) found = &t->gameObject();
    }
    return found != nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FindObject([tag](GameObject* go) { return go->tag == tag; });
}

// The predicate collects as a side effect and returns false each time, which keeps FindObject
// walking to the end. Parents therefore come before their children in out.
void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  out.clear();
  FindObject([tag, &out](GameObject* go) {
    if (go->tag == tag) out.push_back(go);
    return false;
  });
}

Component* Runtime::FindFirst(detail::ComponentMatch match) {
  Component* found = nullptr;
  ForEachSearchedScene([&](Scene* scene) {
    for (int i = 0; i < scene->rootCount() && !found; ++i) found = FindInHierarchy(scene->GetRootAt(i), match);
    return found != nullptr;
  });
  return found;
}

// Unlike FindGameObjectsWithTag, this does not clear out first; the caller decides what it holds
// beforehand.
void Runtime::FindAll(detail::ComponentMatch match, detail::ComponentSink sink, void* out) {
  ForEachSearchedScene([&](Scene* scene) {
    for (int i = 0; i < scene->rootCount(); ++i) CollectInHierarchy(scene->GetRootAt(i), match, sink, out);
    return false;
  });
}

// Collects Refs rather than raw pointers, so that ForEachActiveComponent can skip components
// destroyed by an earlier callback.
void Runtime::CollectActiveComponents(std::vector<Ref<Component>>& out) {
  ForEachSearchedScene([&](Scene* scene) {
    for (int i = 0; i < scene->rootCount(); ++i) {
      ForEachInHierarchy(scene->GetRootAt(i), [&out](GameObject* go) {
        // This skips one object only; the walk still visits its children, which are tested in
        // turn.
        if (!go->activeInHierarchy()) return;
        for (int k = 0; k < go->componentCount(); ++k) {
          Component* c = go->GetComponentAt(k);
          if (c->_awakeCalled && !c->_dead) out.emplace_back(c);
        }
      });
    }
    return false;
  });
}

void Runtime::MakePersistent(Object* o) {
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(o)) go = &c->gameObject();
  if (!go || go->_dead) return;
  // MoveToScene works on the scene's root list, and a child is not in that list.
  if (go->transform().parent() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects ('" +
                 go->name + "' has a parent).");
    return;
  }
  if (go->isTemplate()) {
    Log::Warning("DontDestroyOnLoad: '" + go->name + "' is a template; instantiate it first.");
    return;
  }
  MoveToScene(go, State().persistent.get());
}

// Expects a root: for a child the erase would find nothing and the push_back would list it as a
// root as well. The scene must be set before UpdateActive, which derives a root's activity from
// its scene. Between two live scenes the activity stays the same, so no enable or disable hooks
// run.
void Runtime::MoveToScene(GameObject* go, Scene* scene) {
  Scene* from = go->_scene;
  if (from == scene || from == nullptr || scene == nullptr || go->_dead) return;
  auto& roots = from->_roots;
  roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
  scene->_roots.push_back(go);
  SetSceneRecursive(go, scene);
  UpdateActive(go);
}

}  // namespace engine
