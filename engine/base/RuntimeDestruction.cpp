// Destruction: requests, the teardown of hierarchies and components, freeing at frame end.
#include "engine/base/Runtime.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RuntimeState.h"
#include "engine/base/Transform.h"

namespace engine {

using detail::State;
using detail::ForEachInHierarchy;

void Runtime::MarkDestroyRequested(GameObject* go) {
  ForEachInHierarchy(go, [](GameObject* o) {
    o->_destroyRequested = true;
    for (int i = 0; i < o->componentCount(); ++i) o->GetComponentAt(i)->_destroyRequested = true;
  });
}

void Runtime::RequestDestroy(Object* o, float delaySeconds) {
  if (o == nullptr || o->_dead) return;
  detail::RuntimeState& s = State();
  if (auto* t = dynamic_cast<Transform*>(o)) {
    Log::Error("Destroying the Transform of '" + t->gameObject().name +
               "' is not allowed; destroy its GameObject instead.");
    return;
  }
  double due = s.time.time;
  if (delaySeconds > 0.0f) {
    due += delaySeconds;
  } else if (auto* go = dynamic_cast<GameObject*>(o)) {
    MarkDestroyRequested(go);
  } else {
    o->_destroyRequested = true;
  }
  s.pendingDestroys.push_back({Ref<Object>(o), due});
}

void Runtime::DestroyNow(Object* o) {
  if (o == nullptr || o->_dead) return;
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    KillObject(go);
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying the Transform of '" + c->gameObject().name +
                 "' is not allowed; destroy its GameObject instead.");
      return;
    }
    KillComponent(c);
  }
}

void Runtime::LeavePhase(Component* c, detail::FramePhase phase) {
  detail::RuntimeState& s = State();
  const int p = static_cast<int>(phase);
  const int index = c->_frameIndex[p];
  if (index < 0) return;
  std::vector<Component*>& list = s.frameLists[p];
  // The slot becomes a hole (the phase may be walking the list right now); CompactLists closes it.
  if (static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)] == c) {
    list[static_cast<size_t>(index)] = nullptr;
    s.frameListHasHoles = true;
  }
  c->_frameIndex[p] = -1;
}

// Removes a component from the frame lists and releases its handle; the caller moves its memory.
void Runtime::ForgetComponent(Component* c) {
  detail::RuntimeState& s = State();
  c->_dead = true;
  c->_destroyRequested = true;
  for (int phase = 0; phase < detail::kFramePhaseCount; ++phase) LeavePhase(c, static_cast<detail::FramePhase>(phase));
  if (c->_startQueued) {
    for (Component*& q : s.startQueue)
      if (q == c) q = nullptr;
    s.startQueueHasHoles = true;
    c->_startQueued = false;
  }
  c->ReleaseRefSlot();
}

void Runtime::KillComponent(Component* c) {
  if (c->_dead) return;
  c->_destroyRequested = true;
  if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllSequences();
  if (c->_enableNotified) {
    c->_enableNotified = false;
    c->OnDisable();
  }
  if (c->_dead) return;
  c->_dead = true;  // from here on no hook reaches it
  if (c->_awakeCalled) c->OnDestroy();
  GameObject* go = c->_gameObject;
  ForgetComponent(c);
  if (go) {
    for (size_t i = 0; i < go->_components.size(); ++i) {
      if (go->_components[i].get() == c) {
        State().graveyard.push_back(std::move(go->_components[i]));
        go->_components.erase(go->_components.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
}

void Runtime::KillObject(GameObject* root) {
  if (root->_dead) return;
  detail::RuntimeState& s = State();
  // This hierarchy's objects take the range [first, last) of the scratch list. A hook below
  // that destroys another hierarchy at once stacks its range after this one and takes it off
  // again; the list may move meanwhile, so it is read by index.
  std::vector<GameObject*>& nodes = s.killScratch;
  const size_t first = nodes.size();
  ForEachInHierarchy(root, [&nodes](GameObject* o) {
    if (!o->_dead) nodes.push_back(o);
  });
  const size_t last = nodes.size();
  for (size_t n = first; n < last; ++n) {
    GameObject* o = nodes[n];
    o->_dead = true;
    o->_destroyRequested = true;
    for (int i = 0; i < o->componentCount(); ++i) o->GetComponentAt(i)->_destroyRequested = true;
  }
  // OnDisable for every enabled component (parent first), sequences stopped.
  for (size_t n = first; n < last; ++n) {
    GameObject* o = nodes[n];
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllSequences();
      if (c->_enableNotified) {
        c->_enableNotified = false;
        c->OnDisable();
      }
    }
  }
  // OnDestroy for every component that woke up.
  for (size_t n = first; n < last; ++n) {
    GameObject* o = nodes[n];
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (c->_awakeCalled && !c->_dead) {
        c->_dead = true;
        c->OnDestroy();
      }
    }
  }
  nodes.resize(first);
  // Detach the root from its parent or scene.
  Transform& rt = root->transform();
  if (Transform* parent = rt._parent) {
    auto& siblings = parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &rt), siblings.end());
    rt._parent = nullptr;
  } else if (root->_scene) {
    auto& roots = root->_scene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
  }
  // Release handles and move the memory to the graveyard. Children added by the hooks above
  // are collected too.
  ForEachInHierarchy(root, [&nodes](GameObject* o) { nodes.push_back(o); });
  for (size_t n = first; n < nodes.size(); ++n) {
    GameObject* o = nodes[n];
    o->_dead = true;
    for (int i = 0; i < o->componentCount(); ++i) ForgetComponent(o->GetComponentAt(i));
    o->ReleaseRefSlot();
    if (o->_poolIndex >= 0 && static_cast<size_t>(o->_poolIndex) < s.pool.size() &&
        s.pool[static_cast<size_t>(o->_poolIndex)].get() == o) {
      s.graveyard.push_back(std::move(s.pool[static_cast<size_t>(o->_poolIndex)]));
      s.poolHasHoles = true;
    }
    o->_poolIndex = -1;
  }
  nodes.resize(first);
}

void Runtime::FreeGraveyard() {
  detail::RuntimeState& s = State();
  // Destructors may destroy more, into the emptied graveyard; keep going until nothing is left.
  while (!s.graveyard.empty()) {
    s.graveyardFreeing.swap(s.graveyard);
    s.graveyardFreeing.clear();
  }
  s.deadScenes.clear();
}

void Runtime::CompactLists() {
  detail::RuntimeState& s = State();
  if (s.frameListHasHoles) {
    for (int phase = 0; phase < detail::kFramePhaseCount; ++phase) {
      std::vector<Component*>& list = s.frameLists[phase];
      size_t out = 0;
      for (size_t i = 0; i < list.size(); ++i) {
        if (Component* c = list[i]) {
          c->_frameIndex[phase] = static_cast<int>(out);
          list[out++] = c;
        }
      }
      list.resize(out);
    }
    s.frameListHasHoles = false;
  }
  if (s.poolHasHoles) {
    size_t out = 0;
    for (size_t i = 0; i < s.pool.size(); ++i) {
      if (s.pool[i]) {
        s.pool[i]->_poolIndex = static_cast<int>(out);
        if (out != i) s.pool[out] = std::move(s.pool[i]);
        ++out;
      }
    }
    s.pool.resize(out);
    s.poolHasHoles = false;
  }
  if (s.startQueueHasHoles) {
    s.startQueue.erase(std::remove(s.startQueue.begin(), s.startQueue.end(), nullptr), s.startQueue.end());
    s.startQueueHasHoles = false;
  }
}

}  // namespace engine
