#pragma once
// SceneManager: loads scenes by name, additively or replacing, at once or over frames.
//
// Where scenes come from:
//   int id = SceneManager::RegisterSceneSource(build, has);  // the data layer: build(name, scene)
//           // creates the scene's objects and returns false for a name it does not know;
//           // has(name) (optional) answers without building. Sources are asked in order.
//           // Sources stay registered across Runtime::Reset; UnregisterSceneSource(id) removes.
//   SceneManager::RegisterScene("Test", [](Scene& s) { ... });  // code-built scenes (tests);
//           // cleared by Runtime::Reset, checked before the sources
//   SceneManager::HasScene(name)
//
// Loading (building runs inside a CreationBatch: all objects and components first, then Awake
// and OnEnable per object in creation order; Start comes in the next frame):
//   LoadScene(name, LoadSceneMode::Single)   // now: the new scene is built; then every loaded
//           // scene except the persistent one is unloaded (OnDisable, OnDestroy), the new one is
//           // marked loaded and active, its Awake/OnEnable run, timeSinceLevelLoad restarts,
//           // sceneLoaded is raised.
//   LoadScene(name, LoadSceneMode::Additive) // now: added next to the loaded ones; the active
//           // scene stays.
//   AsyncOperation* op = LoadSceneAsync(name, mode)   // progress 0 now, 0.9 at the end of the
//           // frame it was requested in; activated at the end of a later frame once
//           // allowSceneActivation is true (the load as above, then progress 1, isDone, scene(),
//           // completed raised). Operations finish in request order, one per frame; one held back
//           // holds back the ones after it. The pointer stays valid until Runtime::Reset.
//   CancelSceneLoad(op)   // an operation not yet activated leaves the queue (it no longer
//           // holds back the ones after it): done, cancelled() true, nothing loaded, completed
//           // raised at once. An operation already done is left as it is.
//   Unknown name: the error "Scene 'NAME' couldn't be loaded because it is not a known scene."
//           is logged and nothing changes (LoadScene returns false; LoadSceneAsync returns an
//           operation that is done at once with failed() true, completed raised at the end of
//           the frame; when a source has no existence test the name is only found unknown at
//           activation, which fails the same way).
//   UnloadScene(name)   // first loaded scene of that name: its objects are destroyed now,
//           // sceneUnloaded raised. The last loaded scene cannot be unloaded (warning).
//
// Queries: GetActiveScene(), SetActiveScene(scene), GetSceneByName(name), sceneCount(),
//   GetSceneAt(i) (loaded scenes in load order, without the persistent one),
//   GetPersistentScene() ("DontDestroyOnLoad", always loaded, searched last by the finders),
//   CreateScene(name) (a new empty loaded scene), MoveGameObjectToScene(root, scene).
// Events: sceneLoaded(Scene*, LoadSceneMode), sceneUnloaded(Scene*) (the scene is empty and
//   about to go), activeSceneChanged(Scene* previous, Scene* next). Cleared by Runtime::Reset.
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/base/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return _progress; }
  bool isDone() const { return _isDone; }
  // True when the scene name was unknown (the operation is done and loaded nothing).
  bool failed() const { return _failed; }
  // True when the load was called off with SceneManager::CancelSceneLoad before activating.
  bool cancelled() const { return _cancelled; }
  bool allowSceneActivation = true;
  int priority = 0;  // kept for callers; operations still finish in request order
  const std::string& sceneName() const { return _sceneName; }
  Scene* scene() const { return _scene; }  // the loaded scene once done
  // Raised once when the operation is done (also for a failed one, right after the request).
  Event<void(AsyncOperation*)> completed;

 private:
  friend class SceneManager;
  friend class Runtime;
  std::string _sceneName;
  LoadSceneMode _mode = LoadSceneMode::Single;
  Scene* _scene = nullptr;
  float _progress = 0.0f;
  bool _isDone = false;
  bool _failed = false;
  bool _cancelled = false;
  int _requestFrame = 0;
};

class SceneManager {
 public:
  using SceneBuilder = std::function<void(Scene&)>;
  using SceneSource = std::function<bool(std::string_view name, Scene& scene)>;
  using SceneExists = std::function<bool(std::string_view name)>;

  static int RegisterSceneSource(SceneSource build, SceneExists has = {});
  static void UnregisterSceneSource(int id);
  static void RegisterScene(std::string name, SceneBuilder builder);
  static bool HasScene(std::string_view name);

  static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation* LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void CancelSceneLoad(AsyncOperation* operation);
  static bool UnloadScene(std::string_view name);
  static bool UnloadScene(Scene* scene);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCount();
  static Scene* GetSceneAt(int i);
  static Scene* GetPersistentScene();
  static Scene* CreateScene(std::string name);
  // Moves a root object (and its hierarchy) to another scene, loaded or being built; a child
  // or a template is refused with an error.
  static bool MoveGameObjectToScene(GameObject* go, Scene* scene);

  static Event<void(Scene*, LoadSceneMode)> sceneLoaded;
  static Event<void(Scene*)> sceneUnloaded;
  static Event<void(Scene*, Scene*)> activeSceneChanged;
};

}  // namespace engine
