/*
 * Connects components to their GameObject and to Runtime: queries such as tag() read through
 * _gameObject, while changes of enablement or frame-list membership are handed to Runtime.
 */
#include "engine/base/Component.h"

#include "engine/base/Runtime.h"
#include "engine/base/Transform.h"

namespace engine {

Component::Component() = default;
// Only the Object base is copied; the other members take their in-class initialisers, so
// _gameObject is null and each frame index is -1.
Component::Component(const Component& other) : Object(other) {}
// A component freed outside the runtime (a GameObject made directly) leaves the frame lists.
Component::~Component() {
  if (_frameIndex[0] >= 0 || _frameIndex[1] >= 0 || _frameIndex[2] >= 0 || _startQueued)
    Runtime::ForgetComponent(this);
}

void Component::FixedUpdate() { Runtime::LeavePhase(this, detail::FramePhase::Fixed); }
void Component::Update() { Runtime::LeavePhase(this, detail::FramePhase::Update); }
void Component::LateUpdate() { Runtime::LeavePhase(this, detail::FramePhase::Late); }

// transform(), tag() and CompareTag() dereference _gameObject unchecked, so call them only once
// isAttached() is true.
Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::tag() const { return _gameObject->tag; }
bool Component::CompareTag(std::string_view t) const { return _gameObject->CompareTag(t); }

bool Component::IsDestroyed() const {
  return Object::IsDestroyed() || (_gameObject != nullptr && _gameObject->IsDestroyed());
}

bool Component::isActiveAndEnabled() const {
  return _gameObject != nullptr && _gameObject->activeInHierarchy() && enabledSelf() && !_dead;
}

Behaviour::Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled) {}

void Behaviour::SetEnabled(bool value) {
  if (_enabled == value) return;
  // Set before Refresh, so enabledSelf() already gives the new value there.
  _enabled = value;
  Runtime::Refresh(this);
}

}  // namespace engine
