/*
 * Builds GameObjects with their Transform in place, attaches further components and searches the
 * hierarchy for them. Creation, attachment and changes of active state are passed to Runtime,
 * while the searches run here, over _components and the Transform's child and parent links.
 * Matching goes through function pointers, so one untyped walk serves the typed templates in the
 * header.
 */
#include "engine/base/GameObject.h"

#include "engine/base/Log.h"
#include "engine/base/Runtime.h"
#include "engine/base/RuntimeState.h"
#include "engine/base/Transform.h"

namespace engine {

GameObject::GameObject(std::string name_) : Object(std::move(name_)) {
  auto t = std::make_unique<Transform>();
  _transform = t.get();
  // Linked by hand since this Transform does not pass through Attach; pushed into an empty list,
  // it takes index 0.
  _transform->_gameObject = this;
  _components.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go in reverse order, the Transform last.
  while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Scene* scene) { return Runtime::CreateObject(std::move(name), scene); }

GameObject* GameObject::CreateTemplate(std::string name) {
  if (!detail::State().templates) Runtime::Reset();
  return Runtime::CreateObject(std::move(name), detail::State().templates.get());
}

// Without the null test, an object in no scene would count as a template while the template store
// is null too.
bool GameObject::isTemplate() const { return _scene != nullptr && _scene == detail::State().templates.get(); }

void GameObject::SetActive(bool value) {
  if (_dead || _activeSelf == value) return;
  _activeSelf = value;
  Runtime::UpdateActive(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) { Runtime::Attach(this, std::move(component)); }

Component* GameObject::AddComponent(std::string_view typeName) {
  std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
  if (!c) {
    Log::Error("AddComponent: unknown component type '" + std::string(typeName) + "' (on '" + name + "').");
    return nullptr;
  }
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (dynamic_cast<Transform*>(component.get())) {
    Log::Error("AddComponent: '" + name + "' already has a Transform.");
    return nullptr;
  }
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

Component* GameObject::FindInChildren(detail::ComponentMatch match, bool includeInactive) const {
  // An inactive object ends the search of its whole branch, itself included.
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  for (const auto& c : _components)
    if (match(c.get())) return c.get();
  for (int i = 0; i < _transform->childCount(); ++i)
    if (Component* c = _transform->GetChild(i)->gameObject().FindInChildren(match, includeInactive)) return c;
  return nullptr;
}

void GameObject::CollectInChildren(detail::ComponentMatch match, detail::ComponentSink sink, void* out,
                                   bool includeInactive) const {
  // This walk only appends; GetComponentsInChildren clears the vector once before the recursion
  // starts.
  if (!includeInactive && !_activeInHierarchy) return;
  for (const auto& c : _components)
    if (match(c.get())) sink(out, c.get());
  for (int i = 0; i < _transform->childCount(); ++i)
    _transform->GetChild(i)->gameObject().CollectInChildren(match, sink, out, includeInactive);
}

Component* GameObject::FindInParent(detail::ComponentMatch match, bool includeInactive) const {
  for (const GameObject* go = this; go != nullptr;) {
    // An inactive object is skipped but the climb goes on: from a switched-off child under an
    // active parent, the parent's components are still tested.
    if (includeInactive || go->_activeInHierarchy)
      for (const auto& c : go->_components)
        if (match(c.get())) return c.get();
    Transform* parent = go->_transform->parent();
    go = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace engine
