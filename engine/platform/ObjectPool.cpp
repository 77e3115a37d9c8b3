/*
 * Reuses copies of template objects, with one entry per template holding its parked copies. Spawn
 * takes a parked copy or makes one, places it and activates it; Recycle deactivates it and puts it
 * back under the pool. A PooledObject marker on each copy ties it to its pool and, by index, to
 * its entry, so entries must never be removed or reordered.
 */
#include "engine/platform/ObjectPool.h"

#include "engine/base/ComponentRegistry.h"
#include "engine/base/Log.h"

namespace engine {

// Scene data places pools by these names.
DICHROMA_REGISTER_COMPONENT_AS(ObjectPool, "ObjectPool");
DICHROMA_REGISTER_COMPONENT_AS(PooledObject, "PooledObject");

// An id of 0 means MakeCopy never filled this marker. Any other id must be that of the object
// carrying it, so a marker duplicated onto another object does not count.
bool PooledObject::IsPooledCopy() const { return _ownerId != 0 && _ownerId == gameObject().GetInstanceID(); }

ObjectPool& ObjectPool::Main() {
  // Remembered so that spawning every physics step does not search the scenes each time; the
  // handle empties when the pool goes with its scene.
  static Ref<ObjectPool> main;
  if (ObjectPool* pool = main.Get(); pool && !pool->IsDestroyed()) return *pool;
  ObjectPool* pool = Object::FindObjectOfType<ObjectPool>();
  if (!pool) pool = GameObject::Create(kObjectName)->AddComponent<ObjectPool>();
  main = pool;
  return *pool;
}

int ObjectPool::FindEntry(const GameObject& templ) const {
  int id = templ.GetInstanceID();
  // The handle is tested besides the id, so an entry whose template is gone never matches.
  for (size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].templateId == id && _entries[i].templ) return static_cast<int>(i);
  }
  return -1;
}

int ObjectPool::EntryFor(const GameObject& templ) {
  int index = FindEntry(templ);
  if (index >= 0) return index;
  // Cleanup happens only here, when a new template arrives; spawning known templates skips its
  // cost.
  DropDeadTemplates();
  TemplateEntry entry;
  entry.templ = Ref<GameObject>(const_cast<GameObject*>(&templ));
  entry.templateId = templ.GetInstanceID();
  _entries.push_back(std::move(entry));
  return static_cast<int>(_entries.size()) - 1;
}

// A template that is gone is never asked for again: its parked copies would only take memory.
// Entries stay (copies know their entry by index) but forget everything.
void ObjectPool::DropDeadTemplates() {
  for (TemplateEntry& entry : _entries) {
    if (entry.templateId == 0 || entry.templ) continue;
    for (Ref<GameObject>& copy : entry.parked) {
      if (copy) Object::Destroy(copy.Get());
    }
    entry.parked.clear();
    entry.templateId = 0;
  }
}

GameObject* ObjectPool::MakeCopy(int entryIndex) {
  TemplateEntry& entry = _entries[static_cast<size_t>(entryIndex)];
  GameObject* copy = Object::Instantiate(*entry.templ, &transform());
  PooledObject* marker = copy->AddComponent<PooledObject>();
  marker->_pool = Ref<ObjectPool>(this);
  marker->_templateIndex = entryIndex;
  marker->_ownerId = copy->GetInstanceID();
  ++entry.copiesMade;
  // Room to park every copy ever made, so that Recycle never allocates.
  if (entry.parked.capacity() < static_cast<size_t>(entry.copiesMade)) {
    // Doubling keeps reallocations rare: copy 1 asks for room for 2, copy 3 for 6, copy 7 for 14.
    entry.parked.reserve(static_cast<size_t>(entry.copiesMade) * 2);
  }
  return copy;
}

GameObject* ObjectPool::TakeParked(int entryIndex) {
  std::vector<Ref<GameObject>>& parked = _entries[static_cast<size_t>(entryIndex)].parked;
  // The copy parked last is taken first. Handles of copies destroyed while parked are thrown away
  // on the way.
  while (!parked.empty()) {
    Ref<GameObject> candidate = parked.back();
    parked.pop_back();
    if (!candidate || candidate->IsDestroyed()) continue;
    // Without this, Recycle would take the copy for parked already and never put it back.
    if (PooledObject* marker = candidate->GetComponent<PooledObject>()) marker->_parked = false;
    return candidate.Get();
  }
  return nullptr;
}

void ObjectPool::Park(GameObject& copy, PooledObject& marker) {
  copy.SetActive(false);
  copy.transform().SetParent(&transform(), false);
  marker._parked = true;
  _entries[static_cast<size_t>(marker._templateIndex)].parked.push_back(Ref<GameObject>(&copy));
}

GameObject* ObjectPool::Spawn(const GameObject& templ, Transform* parent) {
  int entryIndex = EntryFor(templ);
  GameObject* copy = TakeParked(entryIndex);
  if (!copy) copy = MakeCopy(entryIndex);
  // A reused copy gets the template's local placement, as a fresh copy has it.
  Transform& target = copy->transform();
  const Transform& source = templ.transform();
  target.SetParent(parent, false);
  target.SetLocalPosition(source.localPosition());
  target.SetLocalRotation(source.localRotation());
  target.SetLocalScale(source.localScale());
  // Activation comes last, so a reused copy is in its new place when it turns active.
  copy->SetActive(true);
  return copy;
}

GameObject* ObjectPool::Spawn(const GameObject& templ, Vector3 position, Quaternion rotation, Transform* parent) {
  int entryIndex = EntryFor(templ);
  GameObject* copy = TakeParked(entryIndex);
  if (!copy) copy = MakeCopy(entryIndex);
  Transform& target = copy->transform();
  target.SetParent(parent, false);
  target.SetLocalScale(templ.transform().localScale());
  // Position and rotation are world values, so they are set after the parent they have to be
  // worked out against.
  target.SetPosition(position);
  target.SetRotation(rotation);
  copy->SetActive(true);
  return copy;
}

void ObjectPool::Recycle(GameObject& object) {
  PooledObject* marker = object.GetComponent<PooledObject>();
  if (!marker || !marker->IsPooledCopy() || marker->Pool() != this) {
    Log::Warning("ObjectPool: '" + object.name + "' was not spawned by this pool; destroying it");
    Object::Destroy(&object);
    return;
  }
  // Parking twice would list the copy twice, and two later spawns would share one object.
  if (marker->_parked) return;
  // The id turns 0 only in DropDeadTemplates; until that runs, copies of a destroyed template are
  // still parked.
  if (_entries[static_cast<size_t>(marker->_templateIndex)].templateId == 0) {
    Object::Destroy(&object);  // its template is gone: nobody can ask for it again
    return;
  }
  Park(object, *marker);
}

void ObjectPool::Prewarm(const GameObject& templ, int count) {
  int entryIndex = EntryFor(templ);
  // Counts what is parked already: with 10 parked and a count of 32, 22 copies are made. A count
  // of 0 or less makes none.
  for (int parked = ParkedCount(templ); parked < count; ++parked) {
    GameObject* copy = MakeCopy(entryIndex);
    Park(*copy, *copy->GetComponent<PooledObject>());
  }
}

bool ObjectPool::IsSpawnedBy(const GameObject& object) const {
  PooledObject* marker = object.GetComponent<PooledObject>();
  return marker && marker->IsPooledCopy() && marker->Pool() == this;
}

int ObjectPool::ParkedCount(const GameObject& templ) const {
  int index = FindEntry(templ);
  if (index < 0) return 0;
  int live = 0;
  for (const Ref<GameObject>& copy : _entries[static_cast<size_t>(index)].parked) {
    // Destroyed copies can stay listed until TakeParked meets them, so the list's size may be too
    // high.
    if (copy && !copy->IsDestroyed()) ++live;
  }
  return live;
}

}  // namespace engine
