// Object ownership and lifecycle calls: creation, attaching components, creation batches,
// activity changes.
#include "engine/base/Runtime.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RuntimeState.h"
#include "engine/base/Transform.h"

namespace engine {

using detail::State;
using detail::ForEachInHierarchy;

CreationBatch::CreationBatch() { Runtime::BeginBatch(); }
CreationBatch::~CreationBatch() { Runtime::EndBatch(); }

void Runtime::BeginBatch() { ++State().batchDepth; }

void Runtime::EndBatch() {
  detail::RuntimeState& s = State();
  if (--s.batchDepth > 0) return;
  // Take the list: hooks below may open batches of their own.
  std::vector<GameObject*> objects;
  objects.swap(s.batchObjects);
  std::vector<Ref<GameObject>> refs;
  refs.reserve(objects.size());
  for (GameObject* go : objects) refs.emplace_back(go);
  for (const Ref<GameObject>& ref : refs) {
    GameObject* go = ref.Get();
    if (!go || go->_dead) continue;
    go->_inCreationBatch = false;
    for (int i = 0; i < go->componentCount(); ++i) {
      Refresh(go->GetComponentAt(i));
      if (go->_dead) break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Objects and components

bool Runtime::SceneIsLive(const Scene* scene) { return scene != nullptr && !scene->_isTemplates && !scene->_unloading; }

GameObject* Runtime::CreateObject(std::string name, Scene* scene) {
  detail::RuntimeState& s = State();
  if (scene == nullptr && !s.persistent) Reset();  // no runtime yet (called before any reset)
  // A scene on its way out takes no new objects: they go to the active scene instead.
  if (scene != nullptr && scene->_unloading) scene = nullptr;
  if (scene == nullptr) scene = s.active && !s.active->_unloading ? s.active : s.persistent.get();
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* go = owned.get();
  go->_poolIndex = static_cast<int>(s.pool.size());
  s.pool.push_back(std::move(owned));
  go->_scene = scene;
  scene->_roots.push_back(go);
  go->_activeInHierarchy = go->_activeSelf && SceneIsLive(scene);
  if (s.batchDepth > 0) {
    go->_inCreationBatch = true;
    s.batchObjects.push_back(go);
  } else {
    Refresh(&go->transform());
  }
  return go;
}

void Runtime::Attach(GameObject* go, std::unique_ptr<Component> component) {
  detail::RuntimeState& s = State();
  Component* c = component.get();
  c->_gameObject = go;
  go->_components.push_back(std::move(component));
  if (go->_dead) return;  // dies with its object, no hooks
  // Templates never get frame calls: they join the lists only if they move into a live scene.
  if (!(go->_scene != nullptr && go->_scene->_isTemplates)) JoinFrameLists(c);
  if (s.batchDepth > 0 && go->_scene != nullptr) {
    if (!go->_inCreationBatch) {
      go->_inCreationBatch = true;
      s.batchObjects.push_back(go);
    }
    return;
  }
  Refresh(c);
}

void Runtime::Refresh(Component* c) {
  GameObject* go = c->_gameObject;
  if (go == nullptr || c->_dead || go->_dead || go->_inCreationBatch) return;
  if (go->_activeInHierarchy && !c->_awakeCalled) {
    c->_awakeCalled = true;
    c->Awake();
    if (c->_dead || go->_dead) return;
    if (!c->_startCalled && !c->_startQueued) {
      c->_startQueued = true;
      State().startQueue.push_back(c);
    }
  }
  bool wantEnabled = c->_awakeCalled && go->_activeInHierarchy && c->enabledSelf();
  if (wantEnabled && !c->_enableNotified) {
    c->_enableNotified = true;
    if (c->_startQueued) State().startsDue = true;
    c->OnEnable();
  } else if (!wantEnabled && c->_enableNotified) {
    c->_enableNotified = false;
    c->OnDisable();
  }
}

void Runtime::UpdateActive(GameObject* go) {
  if (go->_dead) return;
  Transform* parent = go->transform().parent();
  bool parentActive = parent ? parent->gameObject()._activeInHierarchy : SceneIsLive(go->_scene);
  bool now = go->_activeSelf && parentActive;
  if (now == go->_activeInHierarchy) return;
  go->_activeInHierarchy = now;
  if (!now) {
    for (int i = 0; i < go->componentCount(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(go->GetComponentAt(i))) b->StopAllSequences();
  }
  for (int i = 0; i < go->componentCount(); ++i) {
    Refresh(go->GetComponentAt(i));
    if (go->_dead) return;
  }
  Transform& t = go->transform();
  for (int i = 0; i < t.childCount(); ++i) UpdateActive(&t.GetChild(i)->gameObject());
}

void Runtime::JoinFrameLists(Component* c) {
  if (!c->ReceivesFrameCalls()) return;
  detail::RuntimeState& s = State();
  for (int phase = 0; phase < detail::kFramePhaseCount; ++phase) {
    if (c->_frameIndex[phase] >= 0) continue;
    c->_frameIndex[phase] = static_cast<int>(s.frameLists[phase].size());
    s.frameLists[phase].push_back(c);
  }
}

void Runtime::SetSceneRecursive(GameObject* go, Scene* scene) {
  ForEachInHierarchy(go, [scene](GameObject* o) {
    const bool wasTemplate = o->_scene != nullptr && o->_scene->_isTemplates;
    const bool isTemplate = scene != nullptr && scene->_isTemplates;
    o->_scene = scene;
    // A template that moves under a live object takes its frame calls after those already
    // there; an object that becomes a template leaves the lists.
    if (wasTemplate == isTemplate) return;
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (isTemplate) {
        for (int phase = 0; phase < detail::kFramePhaseCount; ++phase)
          LeavePhase(c, static_cast<detail::FramePhase>(phase));
      } else {
        JoinFrameLists(c);
      }
    }
  });
}

}  // namespace engine
