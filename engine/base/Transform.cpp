/*
 * Keeps the local position, rotation and scale as the source of truth and derives world values
 * lazily. Setters store local values and MarkDirty walks down the children; a world read runs
 * UpdateWorld, which climbs to the nearest clean ancestor and fills the caches on the way back.
 * World setters convert through the parent and end in the local setters. SetParent relinks child
 * lists and scene roots, and watchers hang on an intrusive list that is emptied when the node is
 * marked.
 */
#include "engine/base/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Runtime.h"
#include "engine/base/Scene.h"

namespace engine {

// The world cache is not copied: it starts dirty, so the first world read of the copy computes it
// without the original's parent.
Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

// Unlinks the watchers without calling them, so none keeps a pointer to a dead transform.
Transform::~Transform() {
  for (TransformWatcher* w = _watchers; w;) {
    TransformWatcher* next = w->_nextWatcher;
    w->_watched = nullptr;
    w->_nextWatcher = nullptr;
    w = next;
  }
}

TransformWatcher::~TransformWatcher() {
  if (_watched) _watched->Unwatch(*this);
}

void Transform::Watch(TransformWatcher& watcher) {
  if (watcher._watched == this) return;
  if (watcher._watched) watcher._watched->Unwatch(watcher);
  // Nothing is linked on this path. The callback must read a world value before it calls Watch
  // again, or the cache is still dirty and the two calls recurse.
  if (_worldDirty) {
    // Changed since the last read (or never read): the watcher would miss an ancestor's next
    // change, because marking stops at a node that is already dirty. Tell it now.
    watcher.TransformChanged();
    return;
  }
  watcher._watched = this;
  watcher._nextWatcher = _watchers;
  _watchers = &watcher;
}

void Transform::Unwatch(TransformWatcher& watcher) {
  if (watcher._watched != this) return;
  // Walking the links rather than the nodes lets the head be removed the same way as a middle
  // entry.
  for (TransformWatcher** link = &_watchers; *link; link = &(*link)->_nextWatcher) {
    if (*link == &watcher) {
      *link = watcher._nextWatcher;
      break;
    }
  }
  watcher._watched = nullptr;
  watcher._nextWatcher = nullptr;
}

void Transform::NotifyWatchers() {
  // Every watch ends here; a watcher may watch again from inside its call.
  TransformWatcher* w = _watchers;
  // Emptied before the calls, so a watcher that registers again lands on a new list that this loop
  // does not visit.
  _watchers = nullptr;
  while (w) {
    TransformWatcher* next = w->_nextWatcher;
    w->_watched = nullptr;
    w->_nextWatcher = nullptr;
    w->TransformChanged();
    w = next;
  }
}

// A dirty transform has dirty descendants, so marking can stop at the first dirty node.
void Transform::MarkDirty() {
  // Done before the early return, so an already dirty child still records the change. Its own
  // descendants are skipped, which is fine because they have not been read since they were marked.
  hasChanged = true;
  ++_changeCount;
  if (_watchers) NotifyWatchers();
  if (_worldDirty) return;
  _worldDirty = true;
  for (Transform* child : _children) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!_worldDirty) return;
  Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  if (_parent) {
    // This call also refreshes the parent's cached rotation and scale, so it has to come before
    // the two reads of them below.
    const Matrix4x4& parentMatrix = _parent->localToWorldMatrix();
    _localToWorld = parentMatrix * local;
    _worldRotation = Quaternion::Normalize(_parent->_worldRotation * _localRotation);
    // Multiplied per axis: a parent scale of 2 and a local scale of 3 give 6. Shear from rotated
    // parents shows up in the matrix but not here.
    _worldScale = Vector3::Scale(_parent->_worldScale, _localScale);
  } else {
    _localToWorld = local;
    _worldRotation = _localRotation;
    _worldScale = _localScale;
  }
  _worldDirty = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _localToWorld;
}

void Transform::SetLocalPosition(Vector3 p) {
  _localPosition = p;
  _worldDirty = false;  // force the walk so children are marked too
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  _localRotation = Quaternion::Normalize(q);
  _worldDirty = false;
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  _localScale = s;
  _worldDirty = false;
  MarkDirty();
}
// Sets both values with a single marking walk over the children.
void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
  _localPosition = p;
  _localRotation = Quaternion::Normalize(q);
  _worldDirty = false;
  MarkDirty();
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m.m[12], m.m[13], m.m[14]};
}
void Transform::SetPosition(Vector3 p) {
  // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}
void Transform::SetRotation(Quaternion q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}
Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return _worldScale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  GameObject& go = gameObject();
  // IsChildOf counts the transform itself, so this also refuses making an object its own parent.
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("SetParent: '" + newParent->gameObject().name + "' is '" + go.name +
               "' or one of its children and cannot become its parent.");
    return;
  }
  // Read while the old parent is still linked; after the relink these would give the pose under
  // the new one.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();

  // Detach from the old parent or the scene's roots.
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else if (Scene* scene = go.scene()) {
    auto& roots = scene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
  }
  _parent = newParent;
  // An object detached to no parent stays in its scene and joins that scene's roots.
  Scene* newScene = newParent ? newParent->gameObject().scene() : go.scene();
  if (newParent) {
    newParent->_children.push_back(this);
  } else if (newScene) {
    newScene->_roots.push_back(&go);
  }
  if (newScene != go.scene()) Runtime::SetSceneRecursive(&go, newScene);

  // Without this the local values stay as they are and the object moves to wherever they place it
  // under the new parent.
  if (worldPositionStays) {
    Quaternion parentRotation = newParent ? newParent->rotation() : Quaternion::Identity();
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
    _localPosition = newParent ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
    _localRotation = Quaternion::Normalize(Quaternion::Inverse(parentRotation) * worldRotation);
    // World scale 6 under a parent scale of 2 gives local 3; under a zero parent scale the world
    // value is kept instead of dividing.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    _localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)};
  }
  _worldDirty = false;
  MarkDirty();
  // Comes last because it can trigger OnEnable and OnDisable, which should see the finished
  // hierarchy and placement.
  Runtime::UpdateActive(&go);
}

// Takes the first child with a matching name at each level and does not backtrack. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skips empty parts, so "/a//b" finds the same child as "a/b".
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (Transform* child : current->_children)
      if (child->gameObject().name == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->_parent) t = t->_parent;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (_parent) {
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
  }
  if (Scene* scene = gameObject().scene()) {
    auto it = std::find(scene->_roots.begin(), scene->_roots.end(), &gameObject());
    return static_cast<int>(it - scene->_roots.begin());
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto move = [index](auto& list, auto* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped against the list without the item: among 3 siblings, index 1 << 30 becomes 2, the
    // last place.
    int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
  };
  if (_parent) {
    move(_parent->_children, this);
  } else if (Scene* scene = gameObject().scene()) {
    move(scene->_roots, &gameObject());
  }
}

// SetParent removes each child from the list, which ends the loop. Going from the back, children
// a, b, c join the scene's roots as c, b, a.
void Transform::DetachChildren() {
  while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

void Transform::Translate(Vector3 translation, bool relativeToSelf) {
  // Uses rotation only, so a scaled object still moves by the full length given.
  SetPosition(position() + (relativeToSelf ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, bool relativeToSelf) {
  Quaternion delta = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeToSelf)
    SetLocalRotation(_localRotation * delta);
  else
    SetRotation(delta * rotation());
}

void Transform::Rotate(Vector3 axis, float angleDegrees, bool relativeToSelf) {
  Quaternion delta = Quaternion::AngleAxis(angleDegrees, axis);
  if (relativeToSelf)
    SetLocalRotation(_localRotation * delta);
  else
    SetRotation(delta * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 direction = worldTarget - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
