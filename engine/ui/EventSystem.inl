// Event delivery templates of EventSystem.h.
#pragma once
#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"

namespace engine {

namespace detail {

// A component hears events while it is attached to an active object and, for a Behaviour, enabled.
inline bool HearsEvents(Component* c) {
  if (c == nullptr || c->IsDestroyed() || !c->gameObject().activeInHierarchy()) return false;
  if (auto* b = dynamic_cast<Behaviour*>(c)) return b->enabled();
  return true;
}

}  // namespace detail

template <class H>
bool EventSystem::HasHandler(GameObject* target) {
  if (target == nullptr || !target->activeInHierarchy()) return false;
  for (int i = 0; i < target->componentCount(); ++i) {
    Component* c = target->GetComponentAt(i);
    if (dynamic_cast<H*>(c) != nullptr && detail::HearsEvents(c)) return true;
  }
  return false;
}

template <class H>
GameObject* EventSystem::GetHandler(GameObject* target) {
  for (Transform* t = target ? &target->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (HasHandler<H>(&t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

template <class H, class E>
bool EventSystem::Execute(GameObject* target, E& data, void (H::*fn)(E&)) {
  if (target == nullptr || !target->activeInHierarchy()) return false;
  bool heard = false;
  // Indexed, and the count re-read: a handler may add or remove components.
  for (int i = 0; i < target->componentCount(); ++i) {
    Component* c = target->GetComponentAt(i);
    H* handler = dynamic_cast<H*>(c);
    if (handler == nullptr || !detail::HearsEvents(c)) continue;
    (handler->*fn)(data);
    heard = true;
  }
  return heard;
}

template <class H, class E>
GameObject* EventSystem::ExecuteHierarchy(GameObject* target, E& data, void (H::*fn)(E&)) {
  GameObject* handler = GetHandler<H>(target);
  if (handler != nullptr) Execute<H>(handler, data, fn);
  return handler;
}

template <class H, class E>
GameObject* EventSystem::ExecuteUntilUsed(GameObject* target, E& data, void (H::*fn)(E&)) {
  GameObject* last = nullptr;
  for (Transform* t = target ? &target->transform() : nullptr; t != nullptr; t = t->parent()) {
    GameObject* object = &t->gameObject();
    if (!HasHandler<H>(object)) continue;
    Execute<H>(object, data, fn);
    last = object;
    if (data.used) break;
  }
  return last;
}

}  // namespace engine
