/*
 * Gives every Object an instance id and a slot in the global handle table, which is what a Ref
 * resolves through. Constructors take a slot, reusing released ones first, and ReleaseRefSlot
 * returns it under a new generation so that old handles read empty. Destruction, copying and
 * searching are passed on to Runtime. The id counter, slot table and free list are shared without
 * locks, so creating and releasing objects must not overlap across threads.
 */
#include "engine/base/Object.h"

#include "engine/base/GameObject.h"
#include "engine/base/Runtime.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
std::vector<uint32_t>& FreeRefSlots() {
  static std::vector<uint32_t> slots;
  return slots;
}
uint32_t AcquireRefSlot(Object* o) {
  std::vector<detail::RefSlot>& slots = detail::RefSlots();
  std::vector<uint32_t>& free = FreeRefSlots();
  uint32_t slot;
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.push_back({});
    // The free list never holds more than every slot: with that room, releasing a slot (when
    // an object is destroyed during play) never allocates.
    if (free.capacity() < slots.capacity()) free.reserve(slots.capacity());
  }
  slots[slot].object = o;
  return slot;
}
}  // namespace

Object::Object() : _instanceId(g_nextInstanceId++), _refSlot(AcquireRefSlot(this)) {}
Object::Object(std::string name_) : name(std::move(name_)), _instanceId(g_nextInstanceId++), _refSlot(AcquireRefSlot(this)) {}
Object::Object(const Object& other) : name(other.name), _instanceId(g_nextInstanceId++), _refSlot(AcquireRefSlot(this)) {}
// Identity stays with the assigned-to object: its id, slot and destroy flags are untouched, so
// existing Refs to it still resolve.
Object& Object::operator=(const Object& other) {
  name = other.name;
  return *this;
}
Object::~Object() { ReleaseRefSlot(); }

void Object::ReleaseRefSlot() {
  // Runtime::Reset releases the slot before the destructor does so again; without this check the
  // slot would be listed free twice and two objects could share it.
  if (_refSlot == 0) return;
  detail::RefSlot& s = detail::RefSlots()[_refSlot];
  s.object = nullptr;
  // If slot 5 is released at generation 1, a Ref holding {5, 1} stops matching and the next
  // occupant gets {5, 2}. Wrapping skips 0, the generation of an empty Ref.
  if (++s.generation == 0) s.generation = 1;
  FreeRefSlots().push_back(_refSlot);
  _refSlot = 0;
}

bool Object::IsDestroyed() const { return _destroyRequested || _dead; }

void Object::Destroy(Object* o, float delaySeconds) { Runtime::RequestDestroy(o, delaySeconds); }
void Object::DestroyImmediate(Object* o) { Runtime::DestroyNow(o); }

GameObject* Object::Instantiate(const GameObject& templ, Transform* parent) {
  return Runtime::InstantiateImpl(templ, parent, false, {}, {}, nullptr);
}
GameObject* Object::Instantiate(const GameObject& templ, Vector3 position, Quaternion rotation, Transform* parent) {
  return Runtime::InstantiateImpl(templ, parent, true, position, rotation, nullptr);
}
Component* Object::InstantiateComponent(const Component& templateComponent, Transform* parent) {
  // The map records each original with its copy, which is how the matching component is found in
  // the new hierarchy.
  InstantiateMap map;
  Runtime::InstantiateImpl(templateComponent.gameObject(), parent, false, {}, {}, &map);
  return dynamic_cast<Component*>(map.Lookup(&templateComponent));
}

GameObject* Object::InstantiateInScene(const GameObject& templ, Scene* scene) {
  return Runtime::InstantiateImpl(templ, nullptr, false, {}, {}, nullptr, scene);
}

void Object::DontDestroyOnLoad(Object* o) { Runtime::MakePersistent(o); }

Component* Object::FindFirstComponent(detail::ComponentMatch match) { return Runtime::FindFirst(match); }
void Object::FindAllComponents(detail::ComponentMatch match, detail::ComponentSink sink, void* out) {
  Runtime::FindAll(match, sink, out);
}

Object* InstantiateMap::Lookup(const Object* original) const {
  auto it = _index.find(original);
  return it == _index.end() ? nullptr : it->second;
}

}  // namespace engine
