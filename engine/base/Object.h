#pragma once
// Object: the base of everything that lives in a scene (GameObject and Component), and
// Ref<T>, the handle that reads empty once its target is gone.
//
//   std::string name;                       // shown in logs and found by Transform::Find
//   int GetInstanceID() const;              // unique for the run, never reused
//   bool IsDestroyed() const;               // true once Destroy was requested (and its delay
//                                           // elapsed), also for children and components of a
//                                           // destroyed GameObject
//
//   Object::Destroy(o, delaySeconds = 0)    // takes effect at the end of the frame (after the
//                                           // delay in scaled seconds): OnDisable, then OnDestroy,
//                                           // then the object is gone. A GameObject takes its
//                                           // children and components with it; a component goes
//                                           // alone. A Transform cannot be destroyed alone.
//   Object::DestroyImmediate(o)             // the same, now. Memory is released at the end of the
//                                           // frame, so a component may destroy itself safely.
//   Object::FindObjectOfType<T>()           // first T on an active object in the loaded scenes
//                                           // (persistent scene last); enabled or not; never one
//                                           // whose destruction was requested
//   Object::FindObjectsOfType<T>(out)       // all of them, in the same order (out is cleared)
//   Object::Instantiate(templ, parent)      // copies the whole hierarchy (root named "X(Clone)"),
//   Object::Instantiate(templ, pos, rot, parent)  // components through ComponentRegistry copy
//                                           // functions; Refs into the template are remapped to
//                                           // the copies (see InstantiateMap); Awake/OnEnable of
//                                           // the copy run before Instantiate returns
//   Object::DontDestroyOnLoad(o)            // moves the root GameObject (or a component's root
//                                           // object) to the persistent scene "DontDestroyOnLoad"
//
// Ref<T> (T derived from Object) holds {slot, generation} into a global slot table, so making
// and copying one never allocates. Once the target is destroyed (its destruction has taken
// effect, at the end of the frame or by DestroyImmediate), Get() returns nullptr. Slots are
// reused with a new generation, so an old Ref never points at a newer object.
//   Ref<Player> r(player); if (r) r->Jump(); r.Get(); r.Reset(); Ref<Component> base = r;
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
class Scene;
class InstantiateMap;

namespace detail {
// One entry of the global handle table. generation changes every time the slot is released,
// so handles to the previous occupant stop matching.
struct RefSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
inline std::vector<RefSlot>& RefSlots() {
  static std::vector<RefSlot> slots(1);  // slot 0 is the null handle
  return slots;
}
inline Object* LookupRef(uint32_t slot, uint32_t generation) {
  if (slot == 0) return nullptr;
  std::vector<RefSlot>& slots = RefSlots();
  if (slot >= slots.size()) return nullptr;
  const RefSlot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}
// Type tests used by the template finders; dynamic_cast so interfaces and base chains work.
using ComponentMatch = bool (*)(const Component*);
using ComponentSink = void (*)(void* out, Component* component);
// The frame calls, each with its own list of receivers in the runtime (Component::_frameIndex).
enum class FramePhase : int { Fixed = 0, Update = 1, Late = 2 };
constexpr int kFramePhaseCount = 3;
}  // namespace detail

class Object {
 public:
  std::string name;

  virtual ~Object();

  int GetInstanceID() const { return _instanceId; }
  virtual bool IsDestroyed() const;

  static void Destroy(Object* o, float delaySeconds = 0.0f);
  static void DestroyImmediate(Object* o);

  template <class T>
  static T* FindObjectOfType();
  template <class T>
  static void FindObjectsOfType(std::vector<T*>& out);

  static GameObject* Instantiate(const GameObject& templ, Transform* parent = nullptr);
  static GameObject* Instantiate(const GameObject& templ, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  // Copies the hierarchy of a template component's GameObject and returns the copy of that
  // component.
  template <class T, class = std::enable_if_t<!std::is_same_v<T, GameObject>>>
  static T* Instantiate(const T& templateComponent, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(templateComponent, parent));
  }

  // Copies a template as a root object of `scene` (a scene being built by a scene source, or
  // any loaded scene; the templates' space when given a template's scene()).
  static GameObject* InstantiateInScene(const GameObject& templ, Scene* scene);

  static void DontDestroyOnLoad(Object* o);

  // Hook the data layer installs to remap references in copied components. Called once per
  // copied component, after the whole hierarchy is copied and before any Awake. Each component's
  // own RemapReferences runs as well. Pass an empty function to remove the hook.
  using InstantiateRemapper = std::function<void(Component& copy, const InstantiateMap& map)>;
  static void SetInstantiateRemapper(InstantiateRemapper remapper);

  // Slot of this object in the handle table (what Ref holds).
  uint32_t refSlot() const { return _refSlot; }
  uint32_t refGeneration() const { return detail::RefSlots()[_refSlot].generation; }

 protected:
  Object();
  explicit Object(std::string name_);
  // A copy is a new object: new instance id and handle slot, same name.
  Object(const Object& other);
  Object& operator=(const Object& other);

 private:
  friend class Runtime;
  static Component* InstantiateComponent(const Component& templateComponent, Transform* parent);
  static Component* FindFirstComponent(detail::ComponentMatch match);
  static void FindAllComponents(detail::ComponentMatch match, detail::ComponentSink sink, void* out);
  void ReleaseRefSlot();

  int _instanceId = 0;
  uint32_t _refSlot = 0;

 protected:
  bool _destroyRequested = false;  // Destroy() due (or called immediately)
  bool _dead = false;              // destruction under way or done: no more hooks
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Set(other.Get());
  }

  T* Get() const {
    Object* o = detail::LookupRef(_slot, _generation);
    return o ? static_cast<T*>(o) : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() { _slot = 0; _generation = 0; }
  Ref& operator=(T* target) { Set(target); return *this; }

  // Equal when both point at the same live object, or both are empty.
  template <class U>
  bool operator==(const Ref<U>& o) const { return static_cast<const Object*>(Get()) == static_cast<const Object*>(o.Get()); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  uint32_t slot() const { return _slot; }
  uint32_t generation() const { return _generation; }

 private:
  void Set(T* target) {
    if (target == nullptr) {
      Reset();
      return;
    }
    const Object* o = static_cast<const Object*>(target);
    _slot = o->refSlot();
    _generation = o->refGeneration();
  }
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

// What Instantiate hands to reference remappers: original object -> its copy.
class InstantiateMap {
 public:
  // The copy of an object of the template hierarchy, or nullptr when it is not part of it.
  Object* Lookup(const Object* original) const;
  // Points ref at the copy of its target when the target is in the template hierarchy.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* target = ref.Get()) {
      if (Object* copy = Lookup(target)) ref = static_cast<T*>(copy);
    }
  }
  template <class T>
  void Remap(T*& pointer) const {
    if (pointer) {
      if (Object* copy = Lookup(pointer)) pointer = static_cast<T*>(copy);
    }
  }
  // Pairs (original, copy) in copy order: each GameObject followed by its components.
  const std::vector<std::pair<const Object*, Object*>>& pairs() const { return _pairs; }

 private:
  friend class Runtime;
  void Add(const Object* original, Object* copy) {
    _pairs.emplace_back(original, copy);
    _index.emplace(original, copy);
  }
  std::vector<std::pair<const Object*, Object*>> _pairs;
  std::unordered_map<const Object*, Object*> _index;
};

}  // namespace engine
