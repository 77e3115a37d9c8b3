/*
 * Places the object from its target's world position; without a target it stays where it is.
 */
#include "game/gameplay/FixedFollow.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void FixedFollow::Describe(engine::TypeInfo<FixedFollow>& t) {
  t.Field("followObject", &FixedFollow::followObject)
      .Field("offset", &FixedFollow::offset)
      .Field("fixedPos", &FixedFollow::fixedPos)
      .Field("fixedX", &FixedFollow::fixedX)
      .Field("fixedY", &FixedFollow::fixedY)
      .Field("fixedZ", &FixedFollow::fixedZ);
}

DICHROMA_COMPONENT(FixedFollow)

void FixedFollow::Follow() {
  engine::Transform* target = followObject.Get();
  if (!target) return;
  engine::Vector3 p = target->position() + offset;
  // Overrides come after the offset: target y 2 plus offset 1 gives 3, but fixedY with fixedPos.y
  // 4 gives 4.
  if (fixedX) p.x = fixedPos.x;
  if (fixedY) p.y = fixedPos.y;
  if (fixedZ) p.z = fixedPos.z;
  transform().SetPosition(p);
}
