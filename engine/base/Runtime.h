#pragma once
// Runtime: the state behind objects, scenes, time and sequences, and the phases of the frame
// that Application::RunFrame calls in order. Game code rarely needs it; engine modules, the
// data layer and tests do.
//
//   Runtime::Reset()          tear everything down (OnDisable/OnDestroy of every live object,
//                             sequences stopped, all scenes unloaded, templates freed), then
//                             start afresh: one empty active scene "Untitled", the persistent
//                             scene, time at zero with default settings, random seed 0,
//                             code-built scenes and SceneManager events cleared, then every
//                             system's OnReset. HeadlessEngine calls it on construction and
//                             destruction.
//   CreationBatch batch;      while alive, objects and components created (GameObject::Create,
//                             AddComponent) get no Awake/OnEnable; when the outermost batch ends,
//                             per object in creation order, each component's Awake then OnEnable
//                             (if active). Scene loads and Instantiate use one; the data layer
//                             uses one to build several objects that refer to each other.
//   Runtime::liveObjectCount() GameObjects in loaded scenes and the persistent scene.
//
// Frame phases (Application::RunFrame is the only normal caller):
//   AdvanceTime(dt), TakeFixedStep() (true while a step is due; enters the step),
//   RunFixedUpdate(), ResumeFixedSequences(), EndFixedStep(), RunStarts(), RunUpdate(),
//   ResumeUpdateSequences(), RunLateUpdate(), ResumeEndOfFrameSequences(), FinishFrame()
//   (due destructions, freeing, pending scene loads).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

#include "engine/base/Object.h"

namespace engine {

class GameObject;
class Component;
class Behaviour;
class Scene;

class CreationBatch {
 public:
  CreationBatch();
  ~CreationBatch();
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;
};

class Runtime {
 public:
  static void Reset();
  static int liveObjectCount();
  static bool inFrame();

  // Frame phases.
  static void AdvanceTime(float unscaledDeltaTime);
  static bool TakeFixedStep();
  static void RunFixedUpdate();
  static void ResumeFixedSequences();
  static void EndFixedStep();
  static void RunStarts();
  static void RunUpdate();
  static void ResumeUpdateSequences();
  static void RunLateUpdate();
  static void ResumeEndOfFrameSequences();
  static void FinishFrame();

  // Calls fn(component) for every awake component on an active object in loaded scenes and
  // the persistent scene (used for pause and quit notifications). Components destroyed by an
  // earlier call are skipped.
  template <class Fn>
  static void ForEachActiveComponent(Fn&& fn) {
    std::vector<Ref<Component>> list;
    CollectActiveComponents(list);
    for (const Ref<Component>& c : list)
      if (Component* live = c.Get()) fn(*live);
  }

  // Tears down every scene (OnDisable/OnDestroy) without resetting the rest (application quit).
  static void DestroyAllScenes();

 private:
  friend class Object;
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;
  friend class SceneManager;
  friend class CreationBatch;
  friend class Application;

  static void CollectActiveComponents(std::vector<Ref<Component>>& out);
  static GameObject* CreateObject(std::string name, Scene* scene);
  static void Attach(GameObject* go, std::unique_ptr<Component> component);
  static void Refresh(Component* c);
  static void UpdateActive(GameObject* go);
  static void SetSceneRecursive(GameObject* go, Scene* scene);
  static void RequestDestroy(Object* o, float delaySeconds);
  static void MarkDestroyRequested(GameObject* go);
  static void DestroyNow(Object* o);
  static void KillObject(GameObject* go);
  static void KillComponent(Component* c);
  static void ForgetComponent(Component* c);
  // Takes a component off one phase's frame-call list (its hook for that phase does nothing).
  static void LeavePhase(Component* c, detail::FramePhase phase);
  // Puts a component that receives frame calls at the end of each phase's list it is not on.
  static void JoinFrameLists(Component* c);
  static GameObject* InstantiateImpl(const GameObject& templ, Transform* parent, bool placed, Vector3 position,
                                     Quaternion rotation, InstantiateMap* mapOut, Scene* targetScene = nullptr);
  static void MoveToScene(GameObject* go, Scene* scene);
  static GameObject* CopyHierarchy(const GameObject& source, Transform* parentCopy, Scene* scene,
                                   InstantiateMap& map);
  static Component* FindFirst(detail::ComponentMatch match);
  static void FindAll(detail::ComponentMatch match, detail::ComponentSink sink, void* out);
  static void MakePersistent(Object* o);
  static void BeginBatch();
  static void EndBatch();
  static bool BuildScene(std::string_view name, Scene& scene);
  static void UnloadSceneObjects(Scene* scene);
  static void ProcessAsyncLoads();
  static void FreeGraveyard();
  static void CompactLists();
  static bool SceneIsLive(const Scene* scene);
  static bool Dispatchable(const Component* c);
  static void CreateStandardScenes();
};

}  // namespace engine
