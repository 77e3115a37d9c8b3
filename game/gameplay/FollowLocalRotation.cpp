/*
 * Each update overwrites this object's local rotation with the target's, both relative to their
 * own parents; without a target it stays unchanged.
 */
#include "game/gameplay/FollowLocalRotation.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void FollowLocalRotation::Describe(engine::TypeInfo<FollowLocalRotation>& t) {
  t.Field("_target", &FollowLocalRotation::_target);
}

DICHROMA_COMPONENT(FollowLocalRotation)

void FollowLocalRotation::Update() {
  if (engine::Transform* target = _target.Get()) transform().SetLocalRotation(target->localRotation());
}
