#pragma once
// Component: a piece of behaviour or data attached to a GameObject. Behaviour: a component that
// can be enabled and disabled and can run timed sequences.
//
// Every lifecycle hook is virtual on Component with an empty default, so engine components
// (bodies, renderers) use the same hooks as game code:
//   Awake        once, when the component first exists on an active object (for objects built
//                by a scene load or Instantiate: after the whole hierarchy and its references
//                exist, per object in creation order, each component's Awake then OnEnable)
//   OnEnable     each time it becomes active and enabled
//   Start        once, before its first FixedUpdate or Update (the frame after it was created),
//                only while active and enabled
//   FixedUpdate  every fixed physics step; Update every frame; LateUpdate every frame after
//                Update and animation (only while active and enabled, and after Start)
//   OnDisable    when it stops being active and enabled (deactivation, disable, destruction)
//   OnDestroy    when its destruction takes effect (only if Awake ran)
//   collision / trigger / visibility / will-render / pause / quit notifications, called by
//   the engine systems that own them.
// Plain Components (not Behaviours) count as always enabled. They receive Update, FixedUpdate
// and LateUpdate only when ReceivesFrameCalls() returns true (Behaviours always do). A component
// that does not override one of the three leaves that phase's list at its first call, so idle
// hooks cost nothing per frame (an override must not call the empty default). Components of
// templates (prefabs, never live) are on no list.
//
// Behaviour: enabled() / SetEnabled(bool) (calls OnEnable / OnDisable when the object is active),
// isActiveAndEnabled(); sequences:
//   SequenceHandle StartSequence(Sequence s, std::string_view routineName = {});
//   StopSequence(handle), StopSequence(routineName) (all of that name on this behaviour),
//   StopAllSequences(), IsSequenceRunning(handle), IsSequenceRunning(routineName).
// See Sequence.h for what a routine can await.
//
// Copying: a component's copy constructor makes a fresh, unattached component with the same
// settings (used by Instantiate); lifecycle state and sequences are never copied.
// Names: a component's own `name` (from Object) is its own field, empty unless set; the name
// shown for a component in messages is gameObject().name.
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Sequence.h"

namespace engine {

struct Collision2D;
class Collider2D;
namespace detail {
struct SequenceAccess;
}

class Component : public Object {
 public:
  Component();
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  // False for a component made but not yet added to a GameObject.
  bool isAttached() const { return _gameObject != nullptr; }
  // Also true while its GameObject's destruction is pending.
  bool IsDestroyed() const override;
  Transform& transform() const;
  // Forwarded to the GameObject.
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Lifecycle hooks (see the top of this file).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults do nothing and take the component off that phase's list.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnWillRenderObject() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Called on each copied component by Instantiate, after the hierarchy is copied and before
  // Awake, to point references that led into the template at the copies.
  virtual void RemapReferences(const InstantiateMap& /*map*/) {}

  // Whether Update / FixedUpdate / LateUpdate are delivered to this component.
  virtual bool ReceivesFrameCalls() const { return false; }
  // Plain components are always enabled.
  virtual bool enabledSelf() const { return true; }
  bool isActiveAndEnabled() const;

  // Lifecycle state, for engine systems and tests.
  bool awakeCalled() const { return _awakeCalled; }
  bool startCalled() const { return _startCalled; }

 private:
  friend class Runtime;
  friend class GameObject;
  GameObject* _gameObject = nullptr;
  // Positions in the runtime's frame-call lists (FixedUpdate, Update, LateUpdate; see
  // detail::FramePhase), -1 where not listed.
  int _frameIndex[detail::kFramePhaseCount] = {-1, -1, -1};
  bool _awakeCalled = false;
  bool _startCalled = false;
  bool _startQueued = false;
  bool _enableNotified = false;  // OnEnable delivered and not yet matched by OnDisable
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other);
  ~Behaviour() override;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  bool enabledSelf() const override { return _enabled; }
  bool ReceivesFrameCalls() const override { return true; }

  SequenceHandle StartSequence(Sequence sequence, std::string_view routineName = {});
  void StopSequence(SequenceHandle handle);
  void StopSequence(std::string_view routineName);
  void StopAllSequences();
  bool IsSequenceRunning(SequenceHandle handle) const;
  bool IsSequenceRunning(std::string_view routineName) const;
  // Number of sequences this behaviour runs now.
  int runningSequenceCount() const { return _sequenceCount; }

 private:
  friend class Runtime;
  friend struct detail::SequenceAccess;
  bool _enabled = true;
  int _sequenceCount = 0;
};

}  // namespace engine

#include "engine/base/GameObject.h"
