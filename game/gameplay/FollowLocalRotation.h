#pragma once
// FollowLocalRotation: copies the target's local rotation every frame.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
}

class FollowLocalRotation : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<FollowLocalRotation>& t);
  void Update() override;
  engine::Ref<engine::Transform> _target;
};
