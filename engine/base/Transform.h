#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its parent, and the
// parent/child hierarchy. World values are computed on demand and cached until the transform
// or one of its ancestors changes.
//
//   local:  localPosition() / SetLocalPosition, localRotation() / SetLocalRotation,
//           localScale() / SetLocalScale, localEulerAngles() / SetLocalEulerAngles
//   world:  position() / SetPosition, rotation() / SetRotation, eulerAngles() / SetEulerAngles,
//           lossyScale() (approximate under rotated non-uniform parents, like game engines)
//   axes:   right(), up(), forward() in world space
//   hierarchy: parent(), SetParent(parent, worldPositionStays = true) (refused with an error
//           when it would make a cycle), childCount(), GetChild(i), Find("a/b") (direct children
//           by name, path separated by '/'), root(), IsChildOf(t), GetSiblingIndex(),
//           SetSiblingIndex(i), SetAsFirstSibling(), SetAsLastSibling(), DetachChildren()
//   space:  TransformPoint, InverseTransformPoint, TransformDirection (rotation only),
//           InverseTransformDirection, TransformVector (rotation and scale), InverseTransformVector
//   motion: Translate(v, relativeToSelf = true), Rotate(euler, relativeToSelf = true),
//           Rotate(axis, angle), LookAt(target, up)
//   matrices: localToWorldMatrix(), worldToLocalMatrix()
// Moving an object under a parent in another scene moves its hierarchy into that scene;
// changing the parent updates activeInHierarchy (OnEnable / OnDisable as needed).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {

class Transform;

// Something that mirrors a Transform elsewhere (a physics shape) and wants to hear when its world
// pose changes, instead of checking it every step. A watch is one-shot: TransformChanged is called
// at the first change of the world position, rotation or scale (own or an ancestor's) after
// Transform::Watch, and the watch ends there; the watcher reads the new pose and watches again.
// Copies do not watch anything.
class TransformWatcher {
 public:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) {}
  TransformWatcher& operator=(const TransformWatcher&) { return *this; }
  bool watching() const { return _watched != nullptr; }

 protected:
  ~TransformWatcher();
  virtual void TransformChanged() = 0;

 private:
  friend class Transform;
  Transform* _watched = nullptr;
  TransformWatcher* _nextWatcher = nullptr;
};

class Transform : public Component {
 public:
  Transform() = default;
  // Copies the local placement only; the copy has no parent and no children.
  Transform(const Transform& other);
  ~Transform() override;

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Transform* parent() const { return _parent; }
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int i) const { return _children[static_cast<size_t>(i)]; }
  Transform* Find(std::string_view path) const;
  Transform* root() const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void DetachChildren();

  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(Vector3 translation, bool relativeToSelf = true);
  void Rotate(Vector3 eulerDegrees, bool relativeToSelf = true);
  void Rotate(Vector3 axis, float angleDegrees, bool relativeToSelf = true);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  // Moves whenever the world position, rotation or scale may have changed (see _changeCount):
  // engine systems compare it with the value they last synced to skip untouched objects.
  uint32_t changeCount() const { return _changeCount; }
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return Matrix4x4::Inverse(localToWorldMatrix()); }

  // The watcher hears the next change of the world pose (see TransformWatcher). A pose changed
  // and not read since is reported at once, so no change is missed. Watching again while watching
  // does nothing; Unwatch ends a watch early (safe when not watching).
  void Watch(TransformWatcher& watcher);
  void Unwatch(TransformWatcher& watcher);

  // True when the transform or an ancestor changed since the flag was last cleared
  // (renderers and followers use it to skip work).
  bool hasChanged = true;

 private:
  friend class Runtime;
  friend class GameObject;
  void MarkDirty();
  void NotifyWatchers();
  void UpdateWorld() const;

  Vector3 _localPosition{0.0f, 0.0f, 0.0f};
  Quaternion _localRotation = Quaternion::Identity();
  Vector3 _localScale{1.0f, 1.0f, 1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  TransformWatcher* _watchers = nullptr;  // one-shot watches, an intrusive list

  // Counts changes of the world pose (own or an ancestor's) since creation; a change after any read
  // of the world values always moves it, so a cache keyed on it is never stale.
  uint32_t _changeCount = 0;
  // World cache, valid while !_worldDirty.
  mutable bool _worldDirty = true;
  mutable Matrix4x4 _localToWorld;
  mutable Quaternion _worldRotation = Quaternion::Identity();
  mutable Vector3 _worldScale{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
