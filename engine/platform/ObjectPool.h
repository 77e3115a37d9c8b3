#pragma once
// ObjectPool: hands out copies of templates and takes them back, so that objects spawned and
// dropped during play (coins, bonus indicators, debris) are made once and reused.
//
//   ObjectPool& pool = ObjectPool::Main();               // found in the loaded scenes, or made
//   pool.Prewarm(*_debrisTemplate, 32);                  // copies made now until 32 are parked
//   GameObject* piece = pool.Spawn(*_debrisTemplate, position, rotation);
//   ...
//   pool.Recycle(*piece);                                // deactivated, parked under the pool
//
// Spawn takes a parked copy of the template when there is one, else makes one with
// Object::Instantiate; the copy comes out active, under parent (the scene root when none) and, in
// the second form, at the given world position and rotation. Taking a parked copy allocates
// nothing. Recycle parks a copy this pool spawned (recycling it twice does nothing more); any
// other object is destroyed, with a warning, since its owner gives it up. A parked copy that gets
// destroyed is simply never handed out again. Once a template is destroyed, its parked copies are
// destroyed the next time the pool meets a new template, and its copies given back later are
// destroyed instead of parked.
//
// The pool is a component: it lives in a scene, and its parked copies (children of its object)
// go with it. Copies carry a PooledObject component that says which pool and template they
// belong to.
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {

class ObjectPool;

// Marks a copy made by an ObjectPool. Only the object it was added to counts as pooled: a copy of
// a pooled object (Instantiate of a spawned one) is not.
class PooledObject : public Component {
 public:
  bool IsPooledCopy() const;
  ObjectPool* Pool() const { return _pool.Get(); }
  bool IsParked() const { return _parked; }

 private:
  friend class ObjectPool;
  Ref<ObjectPool> _pool;
  int _templateIndex = -1;
  int _ownerId = 0;  // instance id of the object this marker was added to
  bool _parked = false;
};

class ObjectPool : public Behaviour {
 public:
  static constexpr const char* kObjectName = "ObjectPool";

  // The pool of the loaded scenes; when there is none, a new object "ObjectPool" in the active
  // scene holding one.
  static ObjectPool& Main();

  GameObject* Spawn(const GameObject& templ, Transform* parent = nullptr);
  GameObject* Spawn(const GameObject& templ, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  void Recycle(GameObject& object);
  void Prewarm(const GameObject& templ, int count);

  bool IsSpawnedBy(const GameObject& object) const;  // a copy of this pool, handed out or parked
  int ParkedCount(const GameObject& templ) const;    // live parked copies of templ

 private:
  struct TemplateEntry {
    Ref<GameObject> templ;
    int templateId = 0;
    std::vector<Ref<GameObject>> parked;
    int copiesMade = 0;
  };

  int FindEntry(const GameObject& templ) const;
  int EntryFor(const GameObject& templ);
  GameObject* MakeCopy(int entryIndex);
  GameObject* TakeParked(int entryIndex);
  void Park(GameObject& copy, PooledObject& marker);
  void DropDeadTemplates();

  std::vector<TemplateEntry> _entries;
};

}  // namespace engine
