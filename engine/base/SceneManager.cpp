/*
 * Loads, unloads and switches scenes held in the shared runtime state. Named scenes come in
 * through LoadScene, which builds the new scene with Runtime::BuildScene and touches the loaded
 * ones only once that has succeeded. LoadSceneAsync just queues a request, which ProcessAsyncLoads
 * later hands to the same LoadScene. Scenes that leave are parked in deadScenes, so their pointers
 * outlive the events raised about them. Hooks and listeners can call back in here, so entries are
 * taken out of the shared lists before that code runs.
 */
#include "engine/base/SceneManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Runtime.h"
#include "engine/base/RuntimeState.h"
#include "engine/platform/RunEvents.h"

namespace engine {

using detail::State;

Event<void(Scene*, LoadSceneMode)> SceneManager::sceneLoaded;
Event<void(Scene*)> SceneManager::sceneUnloaded;
Event<void(Scene*, Scene*)> SceneManager::activeSceneChanged;

namespace {

// Every scene made active is a run event, raised before the listeners hear of it so that a scene
// they open in turn comes after it.
void ActiveSceneChanged(Scene* previous, Scene* next) {
  if (next != nullptr && RunEventsEnabled()) EmitRunEvent("scene", {{"name", next->name()}});
  SceneManager::activeSceneChanged.Raise(previous, next);
}

struct RegisteredSource {
  int id;
  SceneManager::SceneSource build;
  // May be empty: HasScene then skips the source, while BuildScene asks it every time.
  SceneManager::SceneExists has;
};

// Sources belong to the data layer and outlive runtime resets.
std::vector<RegisteredSource>& Sources() {
  // Constructed on first use, so sources can register during static initialisation.
  static std::vector<RegisteredSource> sources;
  return sources;
}

void EnsureRuntime() {
  if (!State().persistent) Runtime::Reset();
}

// A source without an existence test can only answer by building.
bool MightExist(std::string_view name) {
  if (SceneManager::HasScene(name)) return true;
  for (const RegisteredSource& s : Sources())
    if (!s.has) return true;
  // False is a firm no; true may still end in a failed activation, when a source without a test
  // declines the name.
  return false;
}

void LogUnknownScene(std::string_view name) {
  Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not a known scene.");
}

}  // namespace

int SceneManager::RegisterSceneSource(SceneSource build, SceneExists has) {
  // Ids count up and are not reused, so a stale id cannot remove a later source.
  static int nextId = 1;
  int id = nextId++;
  Sources().push_back({id, std::move(build), std::move(has)});
  return id;
}

void SceneManager::UnregisterSceneSource(int id) {
  auto& sources = Sources();
  sources.erase(std::remove_if(sources.begin(), sources.end(), [id](const RegisteredSource& s) { return s.id == id; }),
                sources.end());
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  // Must come first: a Reset triggered by a later call would clear the builder just registered.
  EnsureRuntime();
  State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
  if (State().builders.find(name) != State().builders.end()) return true;
  for (const RegisteredSource& s : Sources())
    if (s.has && s.has(name)) return true;
  return false;
}

bool Runtime::BuildScene(std::string_view name, Scene& scene) {
  detail::RuntimeState& s = State();
  auto it = s.builders.find(name);
  if (it != s.builders.end()) {
    // Registering the same name again would replace the stored function while it is still running,
    // hence the copy.
    SceneManager::SceneBuilder builder = it->second;  // a builder may register scenes itself
    builder(scene);
    return true;
  }
  // Copy: a source may register or remove sources while it builds.
  std::vector<RegisteredSource> sources = Sources();
  for (const RegisteredSource& source : sources) {
    if (source.has && !source.has(name)) continue;
    if (source.build(name, scene)) return true;
    // A source that declined must not leave half a scene behind.
    while (scene.rootCount() > 0) KillObject(scene.GetRootAt(0));
  }
  return false;
}

void Runtime::UnloadSceneObjects(Scene* scene) {
  // Set before any hook runs, so that MoveGameObjectToScene refuses to add roots to a scene being
  // emptied. The loop ends only because KillObject takes each root out of the list.
  scene->_unloading = true;
  while (scene->rootCount() > 0) KillObject(scene->GetRootAt(0));
  scene->_isLoaded = false;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  EnsureRuntime();
  detail::RuntimeState& s = State();
  auto owned = std::make_unique<Scene>(std::string(name));
  Scene* scene = owned.get();
  scene->_handle = s.nextSceneHandle++;
  {
    // Holds back Awake and OnEnable until the block closes; by then the old scenes are gone and
    // the new one is listed as loaded.
    CreationBatch batch;
    if (!Runtime::BuildScene(name, *scene)) {
      LogUnknownScene(name);
      // The loaded scenes, the active scene and the load time are still as they were; only a
      // handle number has been used up.
      s.deadScenes.push_back(std::move(owned));
      return false;
    }
    if (mode == LoadSceneMode::Single) {
      // Objects that the old scenes' OnDestroy hooks create belong to the new scene.
      Scene* previousActive = s.active;
      s.active = scene;
      // Unload every loaded scene (the persistent one is kept apart and stays).
      while (!s.scenes.empty()) {
        // Taken out of the list before its objects die, so OnDestroy hooks no longer find it by
        // name. The loop looks at the front afresh each time, so a scene that a hook adds
        // meanwhile is unloaded too.
        std::unique_ptr<Scene> old = std::move(s.scenes.front());
        s.scenes.erase(s.scenes.begin());
        Runtime::UnloadSceneObjects(old.get());
        Scene* oldScene = old.get();
        s.deadScenes.push_back(std::move(old));
        sceneUnloaded.Raise(oldScene);
      }
      s.time.levelLoadTime = s.time.time;
      scene->_isLoaded = true;
      s.scenes.push_back(std::move(owned));
      ActiveSceneChanged(previousActive, scene);
    } else {
      scene->_isLoaded = true;
      s.scenes.push_back(std::move(owned));
      // An additive load takes over as active only when nothing else is.
      if (s.active == nullptr) {
        s.active = scene;
        ActiveSceneChanged(nullptr, scene);
      }
    }
  }  // Awake and OnEnable of the new objects run here
  sceneLoaded.Raise(scene, mode);
  return true;
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  EnsureRuntime();
  detail::RuntimeState& s = State();
  auto op = std::make_unique<AsyncOperation>();
  op->_sceneName = std::string(name);
  op->_mode = mode;
  op->_requestFrame = s.time.frameCount;
  AsyncOperation* raw = op.get();
  s.asyncOperations.push_back(std::move(op));
  if (!MightExist(name)) {
    LogUnknownScene(name);
    raw->_failed = true;
    raw->_isDone = true;
    raw->_progress = 1.0f;
  }
  // A failed operation is queued as well: its completed event then comes from ProcessAsyncLoads,
  // after the caller has had the chance to subscribe.
  s.asyncQueue.push_back(raw);
  return raw;
}

void SceneManager::CancelSceneLoad(AsyncOperation* operation) {
  if (operation == nullptr || operation->_isDone) return;
  detail::RuntimeState& s = State();
  auto it = std::find(s.asyncQueue.begin(), s.asyncQueue.end(), operation);
  // An operation whose LoadScene is running has left the queue but is not done yet; cancelling it
  // from a hook ends here without effect.
  if (it == s.asyncQueue.end()) return;
  s.asyncQueue.erase(it);
  operation->_cancelled = true;
  operation->_isDone = true;
  operation->_progress = 1.0f;
  operation->completed.Raise(operation);
}

// An operation at the front needs two calls: the first lifts progress from 0 to 0.9, the second
// activates it. With A and B queued and both allowed, A activates in call 2 and B in call 4.
// Failed operations use up no call.
void Runtime::ProcessAsyncLoads() {
  detail::RuntimeState& s = State();
  while (!s.asyncQueue.empty()) {
    AsyncOperation* op = s.asyncQueue.front();
    if (op->_failed) {
      s.asyncQueue.pop_front();
      op->completed.Raise(op);
      continue;
    }
    if (op->_progress < 0.9f) {
      op->_progress = 0.9f;  // loaded; activation may wait
      return;
    }
    if (!op->allowSceneActivation) return;  // holds back everything queued after it too
    // Popped before loading, since hooks run by the load may queue or cancel operations
    // themselves.
    s.asyncQueue.pop_front();
    if (SceneManager::LoadScene(op->_sceneName, op->_mode)) {
      op->_scene = s.scenes.back().get();  // a load appends the new scene
    } else {
      // Reached when the name passed MightExist but nothing built it, for instance because its
      // source was unregistered in between.
      op->_failed = true;
    }
    op->_progress = 1.0f;
    op->_isDone = true;
    op->completed.Raise(op);
    return;  // one activation per frame
  }
}

bool SceneManager::UnloadScene(std::string_view name) { return UnloadScene(GetSceneByName(name)); }

bool SceneManager::UnloadScene(Scene* scene) {
  detail::RuntimeState& s = State();
  auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [scene](const auto& p) { return p.get() == scene; });
  if (scene == nullptr || it == s.scenes.end()) {
    Log::Warning("UnloadScene: the scene '" + (scene ? scene->name() : std::string("null")) + "' is not loaded.");
    return false;
  }
  // Keeps at least one scene in the list, which the choice of a new active scene below relies on.
  if (s.scenes.size() == 1) {
    Log::Warning("Unloading the last loaded scene '" + scene->name() + "' is not supported.");
    return false;
  }
  std::unique_ptr<Scene> owned = std::move(*it);
  // Erased before the hooks run, as they may add scenes and so invalidate the iterator.
  s.scenes.erase(it);
  Runtime::UnloadSceneObjects(scene);
  s.deadScenes.push_back(std::move(owned));
  // Unlike in a Single load, the active scene changes only after the objects are destroyed, so
  // their OnDestroy hooks still see the old one as active.
  if (s.active == scene) {
    s.active = s.scenes.front().get();
    ActiveSceneChanged(scene, s.active);
  }
  sceneUnloaded.Raise(scene);
  return true;
}

Scene* SceneManager::GetActiveScene() {
  EnsureRuntime();
  return State().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  detail::RuntimeState& s = State();
  // The loaded flag also rules out a scene still being built or already unloaded. Choosing the
  // scene that is already active succeeds without raising an event.
  if (scene == nullptr || !scene->isLoaded() || scene->isPersistent() || scene->_isTemplates) return false;
  if (s.active != scene) {
    Scene* previous = s.active;
    s.active = scene;
    ActiveSceneChanged(previous, scene);
  }
  return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (const auto& scene : State().scenes)
    if (scene->name() == name) return scene.get();
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(State().scenes.size()); }

Scene* SceneManager::GetSceneAt(int i) {
  auto& scenes = State().scenes;
  if (i < 0 || static_cast<size_t>(i) >= scenes.size()) return nullptr;
  return scenes[static_cast<size_t>(i)].get();
}

Scene* SceneManager::GetPersistentScene() {
  EnsureRuntime();
  return State().persistent.get();
}

bool SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) {
  if (go == nullptr || scene == nullptr || go->IsDestroyed()) return false;
  // A scene that is still being built is accepted as target, so the loaded flag is not tested.
  if (go->transform().parent() != nullptr || go->isTemplate() || scene->_isTemplates || scene->_unloading) {
    Log::Error("MoveGameObjectToScene: only live root objects move between live scenes ('" + go->name + "').");
    return false;
  }
  Runtime::MoveToScene(go, scene);
  return true;
}

Scene* SceneManager::CreateScene(std::string name) {
  EnsureRuntime();
  detail::RuntimeState& s = State();
  auto scene = std::make_unique<Scene>(std::move(name));
  // Loaded from the start, but it does not become active and raises no event, even when no scene
  // is active.
  scene->_isLoaded = true;
  scene->_handle = s.nextSceneHandle++;
  Scene* raw = scene.get();
  s.scenes.push_back(std::move(scene));
  return raw;
}

}  // namespace engine
