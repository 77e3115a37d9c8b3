#pragma once
// FixedFollow: keeps an object at its target's position plus `offset`, with each axis whose flag is
// set held at `fixedPos` instead. Applied at creation and after every frame's updates.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
}

class FixedFollow : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<FixedFollow>& t);
  void Awake() override { Follow(); }
  void LateUpdate() override { Follow(); }
  void Follow();

  engine::Ref<engine::Transform> followObject;
  engine::Vector3 offset{0, 0, 0};
  engine::Vector3 fixedPos{0, 0, 0};
  bool fixedX = false, fixedY = false, fixedZ = false;
};
