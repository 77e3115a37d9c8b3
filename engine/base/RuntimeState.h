#pragma once
// Internal to engine/base: the state shared by the runtime's source files. Not for game code.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"

namespace engine::detail {

struct TimeState {
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double realtime = 0.0;
  double levelLoadTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int captureFramerate = 0;
  int frameCount = 0;
  bool inFixedStep = false;
};

struct PendingDestroy {
  Ref<Object> target;
  double due = 0.0;  // scaled time at which it takes effect
};

struct RuntimeState {
  std::vector<std::unique_ptr<GameObject>> pool;  // every GameObject the runtime owns; holes are null
  bool poolHasHoles = false;
  std::vector<std::unique_ptr<Object>> graveyard;  // destroyed, freed at the end of the frame
  // The graveyard being freed; the two swap roles, so both keep their room from frame to frame.
  std::vector<std::unique_ptr<Object>> graveyardFreeing;
  // Objects of the hierarchies being destroyed (KillObject), nested calls stacked after the
  // outer one's; kept between calls so destroying during play allocates nothing.
  std::vector<GameObject*> killScratch;
  std::vector<std::unique_ptr<Scene>> scenes;      // loaded scenes in load order
  std::vector<std::unique_ptr<Scene>> deadScenes;  // unloaded, freed at the end of the frame
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> templates;
  Scene* active = nullptr;
  int nextSceneHandle = 1;

  // Per phase (FramePhase), the components that receive that call, in creation order.
  std::vector<Component*> frameLists[kFramePhaseCount];
  bool frameListHasHoles = false;  // any of them
  std::vector<Component*> startQueue;
  bool startQueueHasHoles = false;  // a forgotten component left a null in startQueue
  // A queued component was enabled since the last scan of startQueue: only then can a scan start
  // anything (the queue also holds components of inactive objects, which wait there for good).
  bool startsDue = false;
  std::vector<PendingDestroy> pendingDestroys;

  int batchDepth = 0;
  std::vector<GameObject*> batchObjects;

  std::vector<std::unique_ptr<AsyncOperation>> asyncOperations;
  std::deque<AsyncOperation*> asyncQueue;

  std::map<std::string, SceneManager::SceneBuilder, std::less<>> builders;

  TimeState time;
  bool inFrame = false;
  bool tearingDown = false;
};

RuntimeState& State();

// Pre-order walk of a hierarchy that tolerates changes made by the visitor.
template <class Fn>
void ForEachInHierarchy(GameObject* go, Fn&& fn) {
  fn(go);
  Transform& t = go->transform();
  for (int i = 0; i < t.childCount(); ++i) ForEachInHierarchy(&t.GetChild(i)->gameObject(), fn);
}

}  // namespace engine::detail
