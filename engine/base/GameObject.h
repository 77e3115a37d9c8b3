#pragma once
// GameObject: a named thing in a scene with a Transform and a list of components.
//
//   GameObject* go = GameObject::Create("Player");          // in the active scene
//   GameObject* go = GameObject::Create("Player", scene);   // in a given scene
//   GameObject* t  = GameObject::CreateTemplate("Coin");    // a template (prefab): lives in no
//                    // loaded scene, never gets lifecycle calls, is never found by the finders;
//                    // Instantiate copies it. Freed by Destroy or when the runtime resets.
//   go->transform(); go->scene(); go->name; go->tag ("Untagged"); go->layer (0..31)
//   T* c = go->AddComponent<T>(ctor args...);  // Awake + OnEnable at once if the object is
//                                              // active (deferred inside a CreationBatch)
//   Component* c = go->AddComponent("TypeName"); // through ComponentRegistry; nullptr and an
//                                              // error naming the type when unknown
//   go->GetComponent<T>(), GetComponents<T>(out), GetComponentInChildren<T>(includeInactive),
//   GetComponentsInChildren<T>(out, includeInactive), GetComponentInParent<T>(includeInactive)
//     (the object itself first, then depth-first in child order; out vectors are cleared)
//   go->SetActive(bool), activeSelf(), activeInHierarchy(): deactivating an object calls
//     OnDisable on the enabled components of it and its active children and stops their
//     sequences; reactivating calls Awake (first time) and OnEnable.
//   go->CompareTag("Player")
//   GameObject::Find("Player"), Find("Canvas/Pause"), FindWithTag("Player"),
//   FindGameObjectsWithTag("Coin", out): active objects in the loaded scenes
//
// Objects are owned by the runtime; Destroy them, never delete them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/ComponentRegistry.h"

namespace engine {

class GameObject : public Object {
 public:
  // Use Create or CreateTemplate; a GameObject made directly belongs to no scene.
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
  static GameObject* CreateTemplate(std::string name = "GameObject");
  // First active object with that name in the loaded scenes (persistent scene last); a path
  // "Root/Child" starts at a root object. nullptr when there is none.
  static GameObject* Find(std::string_view nameOrPath);
  // First active object with that tag, or nullptr; all of them (out is cleared).
  static GameObject* FindWithTag(std::string_view tag);
  static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

  Transform& transform() const { return *_transform; }
  Scene* scene() const { return _scene; }
  bool isTemplate() const;

  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(std::string_view t) const { return tag == t; }

  void SetActive(bool value);
  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its Transform");
    ComponentRegistry::EnsureKnown<T>();
    T* c = new T(std::forward<A>(args)...);
    Attach(std::unique_ptr<Component>(c));
    return c;
  }
  Component* AddComponent(std::string_view typeName);
  // Attaches a component made elsewhere (the data layer's factory); runs hooks like AddComponent.
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const std::unique_ptr<Component>& c : _components)
      if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const std::unique_ptr<Component>& c : _components)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return dynamic_cast<T*>(FindInChildren(&IsA<T>, includeInactive));
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren(&IsA<T>, &Push<T>, &out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    return dynamic_cast<T*>(FindInParent(&IsA<T>, includeInactive));
  }

  // All components in order; [0] is the Transform.
  int componentCount() const { return static_cast<int>(_components.size()); }
  Component* GetComponentAt(int i) const { return _components[static_cast<size_t>(i)].get(); }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Object;
  template <class T>
  static bool IsA(const Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
  }
  template <class T>
  static void Push(void* out, Component* c) {
    static_cast<std::vector<T*>*>(out)->push_back(dynamic_cast<T*>(c));
  }
  void Attach(std::unique_ptr<Component> component);
  Component* FindInChildren(detail::ComponentMatch match, bool includeInactive) const;
  void CollectInChildren(detail::ComponentMatch match, detail::ComponentSink sink, void* out,
                         bool includeInactive) const;
  Component* FindInParent(detail::ComponentMatch match, bool includeInactive) const;

  Transform* _transform = nullptr;  // also _components[0]
  std::vector<std::unique_ptr<Component>> _components;
  Scene* _scene = nullptr;
  int _poolIndex = -1;            // position in the runtime's object pool
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _inCreationBatch = false;  // hooks held back until the batch ends
};

// Component forwarding (declared in Component.h).
template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
  _gameObject->GetComponents<T>(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  _gameObject->GetComponentsInChildren<T>(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject->GetComponentInParent<T>(includeInactive);
}

// Finders (declared in Object.h).
template <class T>
T* Object::FindObjectOfType() {
  return dynamic_cast<T*>(FindFirstComponent(&GameObject::IsA<T>));
}
template <class T>
void Object::FindObjectsOfType(std::vector<T*>& out) {
  out.clear();
  FindAllComponents(&GameObject::IsA<T>, &GameObject::Push<T>, &out);
}

}  // namespace engine

#include "engine/base/Transform.h"
