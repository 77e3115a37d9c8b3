#pragma once
// PhysicsFollow: a body pulled toward its target plus `_offset` by a damped spring every physics
// step: velocity = (v + (goal − position) × `_elasticity` × Δt) × `_friction`.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
template <class T>
class TypeInfo;
}

class PhysicsFollow : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<PhysicsFollow>& t);
  void Start() override;
  void FixedUpdate() override;

  engine::Ref<engine::Transform> _targetNode;
  engine::Vector2 _offset{0, 0};
  float _friction = 0.9f;
  float _elasticity = 10;

 private:
  engine::Ref<engine::Rigidbody2D> _body;
};
