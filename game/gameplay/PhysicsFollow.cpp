/*
 * Starts a body on its target plus offset, then steers it there by setting its velocity each
 * physics step; without a body or a target FixedUpdate does nothing.
 */
#include "game/gameplay/PhysicsFollow.h"

#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void PhysicsFollow::Describe(engine::TypeInfo<PhysicsFollow>& t) {
  t.Field("_targetNode", &PhysicsFollow::_targetNode)
      .Field("_offset", &PhysicsFollow::_offset)
      .Field("_friction", &PhysicsFollow::_friction)
      .Field("_elasticity", &PhysicsFollow::_elasticity);
}

DICHROMA_COMPONENT(PhysicsFollow)

void PhysicsFollow::Start() {
  _body = GetComponent<engine::Rigidbody2D>();
  engine::Transform* target = _targetNode.Get();
  if (!target) return;
  const engine::Vector3 t = target->position();
  const engine::Vector2 goal{t.x + _offset.x, t.y + _offset.y};
  // Transform and body both start at the goal, so the spring has no initial gap to close.
  transform().SetPosition(engine::Vector3{goal.x, goal.y, transform().position().z});
  if (engine::Rigidbody2D* body = _body.Get()) body->SetPosition(goal);
}

void PhysicsFollow::FixedUpdate() {
  engine::Rigidbody2D* body = _body.Get();
  engine::Transform* target = _targetNode.Get();
  if (!body || !target) return;
  const engine::Vector3 t = target->position();
  const engine::Vector2 goal{t.x + _offset.x, t.y + _offset.y};
  const float dt = engine::Time::fixedDeltaTime();
  // With the default values, a step of 0.02 s and a resting body 1 unit from its goal, the new
  // velocity is (0 + 1 × 0.2) × 0.9 = 0.18 units per second.
  body->SetVelocity((body->velocity() + (goal - body->position()) * (_elasticity * dt)) * _friction);
}
