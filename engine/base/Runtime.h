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
#include <vector>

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
  // the persistent scene (used for pause and quit notifications).
  template <class Fn>
  static void ForEachActiveComponent(Fn&& fn) {
    std::vector<Component*>& list = ScratchActiveComponents();
    list.clear();
    CollectActiveComponents(list);
    for (Component* c : list)
      if (IsAlive(c)) fn(*c);
  }
  static bool IsAlive(const Component* c);

  // Tears down every scene (OnDisable/OnDestroy) without resetting the rest (application quit).
  static void DestroyAllScenes();

 private:
  static std::vector<Component*>& ScratchActiveComponents();
  static void CollectActiveComponents(std::vector<Component*>& out);
};

}  // namespace engine
