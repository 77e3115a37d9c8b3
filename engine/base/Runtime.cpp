// The runtime: object ownership, lifecycle calls, destruction, creation batches, Instantiate,
// the finders and the frame phases that Application::RunFrame calls.
#include "engine/base/Runtime.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RuntimeState.h"
#include "engine/base/SequenceScheduler.h"
#include "engine/base/System.h"
#include "engine/base/Transform.h"
#include "engine/platform/Application.h"

namespace engine {

namespace detail {
RuntimeState& State() {
  static RuntimeState state;
  return state;
}
}  // namespace detail

using detail::State;

void Runtime::CreateStandardScenes() {
  detail::RuntimeState& s = State();
  s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  s.persistent->_isLoaded = true;
  s.persistent->_isPersistent = true;
  s.persistent->_handle = s.nextSceneHandle++;
  s.templates = std::make_unique<Scene>("Templates");
  s.templates->_isTemplates = true;
  s.templates->_handle = s.nextSceneHandle++;
  auto untitled = std::make_unique<Scene>("Untitled");
  untitled->_isLoaded = true;
  untitled->_handle = s.nextSceneHandle++;
  s.active = untitled.get();
  s.scenes.push_back(std::move(untitled));
}

namespace {

// Pre-order walk of a hierarchy that tolerates changes made by the visitor.
template <class Fn>
void ForEachInHierarchy(GameObject* go, Fn&& fn) {
  fn(go);
  Transform& t = go->transform();
  for (int i = 0; i < t.childCount(); ++i) ForEachInHierarchy(&t.GetChild(i)->gameObject(), fn);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation batches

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
  if (c->ReceivesFrameCalls()) {
    c->_frameIndex = static_cast<int>(s.frameList.size());
    s.frameList.push_back(c);
  }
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

void Runtime::SetSceneRecursive(GameObject* go, Scene* scene) {
  ForEachInHierarchy(go, [scene](GameObject* o) { o->_scene = scene; });
}

// ---------------------------------------------------------------------------------------------
// Destruction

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

// Removes a component from the frame lists and releases its handle; the caller moves its memory.
void Runtime::ForgetComponent(Component* c) {
  detail::RuntimeState& s = State();
  c->_dead = true;
  c->_destroyRequested = true;
  if (c->_frameIndex >= 0) {
    if (static_cast<size_t>(c->_frameIndex) < s.frameList.size() && s.frameList[static_cast<size_t>(c->_frameIndex)] == c) {
      s.frameList[static_cast<size_t>(c->_frameIndex)] = nullptr;
      s.frameListHasHoles = true;
    }
    c->_frameIndex = -1;
  }
  if (c->_startQueued) {
    for (Component*& q : s.startQueue)
      if (q == c) q = nullptr;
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
  std::vector<GameObject*> nodes;
  ForEachInHierarchy(root, [&nodes](GameObject* o) {
    if (!o->_dead) nodes.push_back(o);
  });
  for (GameObject* o : nodes) {
    o->_dead = true;
    o->_destroyRequested = true;
    for (int i = 0; i < o->componentCount(); ++i) o->GetComponentAt(i)->_destroyRequested = true;
  }
  // OnDisable for every enabled component (parent first), sequences stopped.
  for (GameObject* o : nodes) {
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
  for (GameObject* o : nodes) {
    for (int i = 0; i < o->componentCount(); ++i) {
      Component* c = o->GetComponentAt(i);
      if (c->_awakeCalled && !c->_dead) {
        c->_dead = true;
        c->OnDestroy();
      }
    }
  }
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
  std::vector<GameObject*> all;
  ForEachInHierarchy(root, [&all](GameObject* o) { all.push_back(o); });
  for (GameObject* o : all) {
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
}

void Runtime::FreeGraveyard() {
  detail::RuntimeState& s = State();
  // Destructors may destroy more; keep going until nothing is left.
  while (!s.graveyard.empty()) {
    std::vector<std::unique_ptr<Object>> dead;
    dead.swap(s.graveyard);
    dead.clear();
  }
  s.deadScenes.clear();
}

void Runtime::CompactLists() {
  detail::RuntimeState& s = State();
  if (s.frameListHasHoles) {
    size_t out = 0;
    for (size_t i = 0; i < s.frameList.size(); ++i) {
      if (Component* c = s.frameList[i]) {
        c->_frameIndex = static_cast<int>(out);
        s.frameList[out++] = c;
      }
    }
    s.frameList.resize(out);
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
  s.startQueue.erase(std::remove(s.startQueue.begin(), s.startQueue.end(), nullptr), s.startQueue.end());
}

// ---------------------------------------------------------------------------------------------
// Instantiate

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
  for (int i = 1; i < source.componentCount(); ++i) {
    const Component* original = source.GetComponentAt(i);
    std::unique_ptr<Component> copy = ComponentRegistry::Copy(*original);
    if (!copy) {
      Log::Error("Instantiate: component '" + std::string(ComponentRegistry::NameOf(*original)) + "' on '" +
                 source.name + "' cannot be copied and is left out of the copy.");
      continue;
    }
    map.Add(original, copy.get());
    Attach(go, std::move(copy));
  }
  if (parentCopy) {
    auto& roots = scene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    t._parent = parentCopy;
    parentCopy->_children.push_back(&t);
  }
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
                                     Quaternion rotation, InstantiateMap* mapOut) {
  detail::RuntimeState& s = State();
  if (parent && parent->gameObject()._dead) parent = nullptr;
  Scene* scene = parent ? parent->gameObject().scene() : s.active;
  if (scene == nullptr || scene->_isTemplates) scene = s.active;
  GameObject* root = nullptr;
  {
    CreationBatch batch;
    InstantiateMap map;
    root = CopyHierarchy(templ, nullptr, scene, map);
    root->name = templ.name + "(Clone)";
    Transform& t = root->transform();
    if (parent) t.SetParent(parent, false);
    if (placed) t.SetPositionAndRotation(position, rotation);
    for (const auto& [original, copy] : map._pairs) {
      auto* c = dynamic_cast<Component*>(copy);
      if (c && !dynamic_cast<Transform*>(c)) {
        if (Remapper()) Remapper()(*c, map);
        c->RemapReferences(map);
      }
    }
    if (mapOut) *mapOut = std::move(map);
  }
  return root;
}

// ---------------------------------------------------------------------------------------------
// Finders

namespace {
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
void CollectInHierarchy(GameObject* go, detail::ComponentMatch match, detail::ComponentSink sink, void* out) {
  if (!go->activeInHierarchy() || go->IsDestroyed()) return;
  for (int i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (!c->IsDestroyed() && match(c)) sink(out, c);
  }
  Transform& t = go->transform();
  for (int i = 0; i < t.childCount(); ++i) CollectInHierarchy(&t.GetChild(i)->gameObject(), match, sink, out);
}
template <class Fn>
void ForEachSearchedScene(Fn&& fn) {
  detail::RuntimeState& s = State();
  for (const auto& scene : s.scenes)
    if (scene->isLoaded() && fn(scene.get())) return;
  if (s.persistent) fn(s.persistent.get());
}
}  // namespace

namespace {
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
    for (int i = 0; i < scene->rootCount() && !found; ++i) found = FindObjectInHierarchy(scene->GetRootAt(i), match);
    return found != nullptr;
  });
  return found;
}
}  // namespace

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
      if (root->name != rootName || !root->activeInHierarchy()) continue;
      Transform* t = root->transform().Find(rest);
      if (t && t->gameObject().activeInHierarchy() && !t->gameObject().IsDestroyed()) found = &t->gameObject();
    }
    return found != nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FindObject([tag](GameObject* go) { return go->tag == tag; });
}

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

void Runtime::FindAll(detail::ComponentMatch match, detail::ComponentSink sink, void* out) {
  ForEachSearchedScene([&](Scene* scene) {
    for (int i = 0; i < scene->rootCount(); ++i) CollectInHierarchy(scene->GetRootAt(i), match, sink, out);
    return false;
  });
}

void Runtime::CollectActiveComponents(std::vector<Ref<Component>>& out) {
  ForEachSearchedScene([&](Scene* scene) {
    for (int i = 0; i < scene->rootCount(); ++i) {
      ForEachInHierarchy(scene->GetRootAt(i), [&out](GameObject* go) {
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
  if (go->transform().parent() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects ('" +
                 go->name + "' has a parent).");
    return;
  }
  detail::RuntimeState& s = State();
  Scene* from = go->_scene;
  if (from == s.persistent.get() || from == nullptr) return;
  auto& roots = from->_roots;
  roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
  s.persistent->_roots.push_back(go);
  SetSceneRecursive(go, s.persistent.get());
  UpdateActive(go);
}

// ---------------------------------------------------------------------------------------------
// Reset and queries

int Runtime::liveObjectCount() {
  int n = 0;
  for (const auto& go : State().pool)
    if (go && !go->_dead && go->_scene && !go->_scene->_isTemplates) ++n;
  return n;
}

bool Runtime::inFrame() { return State().inFrame; }

void Runtime::DestroyAllScenes() {
  detail::RuntimeState& s = State();
  for (int round = 0; round < 4; ++round) {
    bool any = false;
    auto killRoots = [&any](Scene* scene) {
      while (scene->rootCount() > 0) {
        any = true;
        KillObject(scene->GetRootAt(0));
      }
    };
    for (size_t i = 0; i < s.scenes.size(); ++i) killRoots(s.scenes[i].get());
    if (s.persistent) killRoots(s.persistent.get());
    if (!any) break;
  }
}

void Runtime::Reset() {
  detail::RuntimeState& s = State();
  s.tearingDown = true;
  detail::SequencesStopAll();
  if (s.persistent) {
    DestroyAllScenes();
    if (s.templates)
      while (s.templates->rootCount() > 0) KillObject(s.templates->GetRootAt(0));
  }
  detail::SequencesStopAll();
  // Anything created during the teardown goes without hooks.
  for (auto& go : s.pool)
    if (go) {
      go->_dead = true;
      for (int i = 0; i < go->componentCount(); ++i) ForgetComponent(go->GetComponentAt(i));
      go->ReleaseRefSlot();
      s.graveyard.push_back(std::move(go));
    }
  s.pool.clear();
  FreeGraveyard();
  s.poolHasHoles = false;
  s.scenes.clear();
  s.deadScenes.clear();
  s.persistent.reset();
  s.templates.reset();
  s.active = nullptr;
  s.frameList.clear();
  s.frameListHasHoles = false;
  s.startQueue.clear();
  s.pendingDestroys.clear();
  s.batchDepth = 0;
  s.batchObjects.clear();
  s.asyncQueue.clear();
  s.asyncOperations.clear();
  s.builders.clear();
  SceneManager::sceneLoaded.Clear();
  SceneManager::sceneUnloaded.Clear();
  SceneManager::activeSceneChanged.Clear();
  s.time = detail::TimeState{};
  s.inFrame = false;
  Random::InitState(0);
  Application::ResetState();
  CreateStandardScenes();
  s.tearingDown = false;
  Systems::ForEach([](EngineSystem& system) { system.OnReset(); });
}

// ---------------------------------------------------------------------------------------------
// Frame phases

void Runtime::AdvanceTime(float unscaledDeltaTime) {
  detail::RuntimeState& s = State();
  if (!s.persistent) Reset();
  s.inFrame = true;
  detail::TimeState& t = s.time;
  ++t.frameCount;
  float raw = unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;
  float unscaled = t.captureFramerate > 0 ? 1.0f / static_cast<float>(t.captureFramerate) : raw;
  t.realtime += raw;
  t.unscaledDeltaTime = unscaled;
  t.unscaledTime += unscaled;
  float clamped = std::min(unscaled, t.maximumDeltaTime);
  t.deltaTime = clamped * t.timeScale;
  t.time += t.deltaTime;
}

bool Runtime::TakeFixedStep() {
  detail::TimeState& t = State().time;
  // A small tolerance keeps frames that are exact multiples of the step from losing one to
  // rounding.
  if (t.fixedTime + t.fixedDeltaTime > t.time + 1e-6) return false;
  t.fixedTime += t.fixedDeltaTime;
  t.inFixedStep = true;
  detail::SequencesBeginFixedStep();
  return true;
}

bool Runtime::Dispatchable(const Component* c) {
  return c->_startCalled && c->_enableNotified && !c->_destroyRequested && !c->_dead &&
         !c->_gameObject->_destroyRequested;
}

void Runtime::RunFixedUpdate() {
  RunStarts();
  detail::RuntimeState& s = State();
  size_t n = s.frameList.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.frameList[i];
    if (c && Dispatchable(c)) c->FixedUpdate();
  }
}

void Runtime::ResumeFixedSequences() { detail::SequencesResumeFixed(); }

void Runtime::EndFixedStep() { State().time.inFixedStep = false; }

void Runtime::RunStarts() {
  detail::RuntimeState& s = State();
  bool started = false;
  for (size_t i = 0; i < s.startQueue.size(); ++i) {
    Component* c = s.startQueue[i];
    if (c == nullptr) continue;
    if (c->_dead) {
      s.startQueue[i] = nullptr;
      continue;
    }
    if (c->_enableNotified && !c->IsDestroyed()) {
      s.startQueue[i] = nullptr;
      c->_startQueued = false;
      c->_startCalled = true;
      started = true;
      c->Start();
    }
  }
  if (started) s.startQueue.erase(std::remove(s.startQueue.begin(), s.startQueue.end(), nullptr), s.startQueue.end());
}

void Runtime::RunUpdate() {
  RunStarts();
  detail::RuntimeState& s = State();
  size_t n = s.frameList.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.frameList[i];
    if (c && Dispatchable(c)) c->Update();
  }
}

void Runtime::ResumeUpdateSequences() { detail::SequencesResumeUpdate(); }

void Runtime::RunLateUpdate() {
  detail::RuntimeState& s = State();
  size_t n = s.frameList.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.frameList[i];
    if (c && Dispatchable(c)) c->LateUpdate();
  }
}

void Runtime::ResumeEndOfFrameSequences() { detail::SequencesResumeEndOfFrame(); }

void Runtime::FinishFrame() {
  detail::RuntimeState& s = State();
  // Due destructions, in request order; ones requested by OnDestroy hooks run too.
  if (!s.pendingDestroys.empty()) {
    size_t kept = 0;
    for (size_t i = 0; i < s.pendingDestroys.size(); ++i) {
      detail::PendingDestroy entry = s.pendingDestroys[i];
      if (entry.due <= s.time.time) {
        DestroyNow(entry.target.Get());
      } else {
        s.pendingDestroys[kept++] = entry;
      }
    }
    s.pendingDestroys.resize(kept);
  }
  ProcessAsyncLoads();
  FreeGraveyard();
  CompactLists();
  detail::SequencesCompact();
  s.inFrame = false;
}

}  // namespace engine
