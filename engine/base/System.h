#pragma once
// EngineSystem: how engine modules (physics, drawing, input, audio ...) plug into the frame
// without the base layer knowing them. Each registered system gets every hook below, in
// registration order, at its place in the frame (see engine/platform/Application.h).
//
//   class PhysicsWorld : public engine::EngineSystem {
//       void PhysicsStep(float dt) override { ... }
//   };
//   engine::Systems::Add(&world);  ...  engine::Systems::Remove(&world);
//
// Systems are not owned and are not removed by Runtime::Reset; OnReset tells them the runtime
// starts afresh (drop per-run state: bodies, contacts, cached handles).
#include <cstddef>
#include <vector>

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollDevices() {}                  // frame step 1: device and window events
  virtual void PhysicsStep(float /*dt*/) {}      // one fixed step of dt scaled seconds
  virtual void AfterPhysicsStep() {}             // contact and trigger callbacks of that step
  virtual void AdvanceAnimators(float /*dt*/) {} // frame step 5, before LateUpdate
  virtual void AfterLateUpdate() {}              // frame step 5, after LateUpdate
  virtual void Draw() {}                         // frame step 6
  virtual void EndOfFrame() {}                   // frame step 7: clear per-frame input flags
  virtual void OnReset() {}                      // the runtime was reset (tests, tools)
};

class Systems {
 public:
  static void Add(EngineSystem* system);     // ignored when already added
  static void Remove(EngineSystem* system);  // safe during a hook
  static int count();
  static EngineSystem* GetAt(int i);          // nullptr for a removed slot

  // Calls fn on every system in registration order. The list is read afresh at each index, so
  // systems added by a hook are called in the same walk and removed ones are skipped.
  template <class Fn>
  static void ForEach(Fn&& fn) {
    const std::vector<EngineSystem*>& list = All();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (EngineSystem* s = list[i]) fn(*s);
  }

 private:
  static const std::vector<EngineSystem*>& All();  // removed slots are null
};

}  // namespace engine
