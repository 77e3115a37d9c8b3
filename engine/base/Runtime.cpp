// The runtime's state, its reset, and the frame phases that Application::RunFrame calls.
#include "engine/base/Runtime.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RuntimeState.h"
#include "engine/base/Random.h"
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
using detail::ForEachInHierarchy;

namespace {
// Destructions a frame is expected to hold at most (pickups leaving, effects ending); more
// only grow the lists once.
constexpr size_t kReservedDestructions = 256;
}  // namespace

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
    // Only the roots present now: objects made by OnDestroy hooks wait for the next round, so
    // a hook that always makes another cannot keep the teardown going for ever.
    auto killRoots = [&any](Scene* scene) {
      std::vector<Ref<GameObject>> roots(scene->_roots.begin(), scene->_roots.end());
      for (const Ref<GameObject>& root : roots) {
        if (GameObject* go = root.Get()) {
          any = true;
          KillObject(go);
        }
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
  for (std::vector<Component*>& list : s.frameLists) list.clear();
  s.frameListHasHoles = false;
  s.startQueue.clear();
  s.startQueueHasHoles = false;
  s.startsDue = false;
  s.pendingDestroys.clear();
  // Room for the destructions of play, so that the first ones of a run allocate nothing.
  s.pendingDestroys.reserve(kReservedDestructions);
  s.graveyard.reserve(kReservedDestructions);
  s.graveyardFreeing.reserve(kReservedDestructions);
  s.killScratch.reserve(kReservedDestructions);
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
  const std::vector<Component*>& list = s.frameLists[static_cast<int>(detail::FramePhase::Fixed)];
  // Components added meanwhile wait for the next call; those removed leave a null.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && Dispatchable(c)) c->FixedUpdate();
  }
}

void Runtime::ResumeFixedSequences() { detail::SequencesResumeFixed(); }

void Runtime::EndFixedStep() { State().time.inFixedStep = false; }

void Runtime::RunStarts() {
  detail::RuntimeState& s = State();
  if (!s.startsDue) return;
  // Cleared before the Start calls: a component they enable is seen by this scan when it stands
  // later in the queue, and by the next one otherwise.
  s.startsDue = false;
  bool started = false;
  for (size_t i = 0; i < s.startQueue.size(); ++i) {
    Component* c = s.startQueue[i];
    if (c == nullptr) continue;
    if (c->_dead) {
      s.startQueue[i] = nullptr;
      s.startQueueHasHoles = true;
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
  if (started || s.startQueueHasHoles) {
    s.startQueue.erase(std::remove(s.startQueue.begin(), s.startQueue.end(), nullptr), s.startQueue.end());
    s.startQueueHasHoles = false;
  }
}

void Runtime::RunUpdate() {
  RunStarts();
  detail::RuntimeState& s = State();
  const std::vector<Component*>& list = s.frameLists[static_cast<int>(detail::FramePhase::Update)];
  // Components added meanwhile wait for the next call; those removed leave a null.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && Dispatchable(c)) c->Update();
  }
}

void Runtime::ResumeUpdateSequences() { detail::SequencesResumeUpdate(); }

void Runtime::RunLateUpdate() {
  detail::RuntimeState& s = State();
  const std::vector<Component*>& list = s.frameLists[static_cast<int>(detail::FramePhase::Late)];
  // Components added meanwhile wait for the next call; those removed leave a null.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && Dispatchable(c)) c->LateUpdate();
  }
}

void Runtime::ResumeEndOfFrameSequences() { detail::SequencesResumeEndOfFrame(); }

void Runtime::FinishFrame() {
  detail::RuntimeState& s = State();
  // Due destructions, in request order. Requests made by the OnDisable / OnDestroy hooks run
  // here wait for the next frame's end, so hooks that keep destroying cannot stall the frame.
  if (!s.pendingDestroys.empty()) {
    std::vector<detail::PendingDestroy>& pending = s.pendingDestroys;
    size_t count = pending.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
      detail::PendingDestroy entry = pending[i];
      if (entry.due <= s.time.time) {
        DestroyNow(entry.target.Get());
      } else {
        pending[kept++] = entry;
      }
    }
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(kept), pending.begin() + static_cast<std::ptrdiff_t>(count));
  }
  ProcessAsyncLoads();
  FreeGraveyard();
  CompactLists();
  detail::SequencesCompact();
  s.inFrame = false;
}

}  // namespace engine
