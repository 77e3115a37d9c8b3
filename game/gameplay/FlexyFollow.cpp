/*
 * Moves the object to its goal at once in Start, then closes part of the remaining gap in each
 * LateUpdate. Goal, Current and Place all follow _useLocalPosition, so reading and writing use the
 * same kind of coordinates.
 */
#include "game/gameplay/FlexyFollow.h"

#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void FlexyFollow::Describe(engine::TypeInfo<FlexyFollow>& t) {
  t.Field("_followObject", &FlexyFollow::_followObject)
      .Field("_followSpeed", &FlexyFollow::_followSpeed)
      .Field("_offset", &FlexyFollow::_offset)
      .Field("_fixedXOffset", &FlexyFollow::_fixedXOffset)
      .Field("_fixedYOffset", &FlexyFollow::_fixedYOffset)
      .Field("_fixedZOffset", &FlexyFollow::_fixedZOffset)
      .Field("_useLocalPosition", &FlexyFollow::_useLocalPosition);
}

DICHROMA_COMPONENT(FlexyFollow)

engine::Vector3 FlexyFollow::Goal() const {
  engine::Transform* target = _followObject.Get();
  // Start and LateUpdate check for a target first, so they do not move the object to this zero.
  if (!target) return engine::Vector3{0, 0, 0};
  // Local positions are relative to each object's own parent.
  return (_useLocalPosition ? target->localPosition() : target->position()) + _offset;
}

engine::Vector3 FlexyFollow::Current() { return _useLocalPosition ? transform().localPosition() : transform().position(); }

void FlexyFollow::Place(engine::Vector3 p) {
  if (_useLocalPosition)
    transform().SetLocalPosition(p);
  else
    transform().SetPosition(p);
}

void FlexyFollow::Start() {
  if (_followObject) Place(Goal());
}

void FlexyFollow::LateUpdate() {
  if (!_followObject) return;
  const engine::Vector3 goal = Goal();
  // With a 0.02 s frame and speed 2 the factor is 0.04, so a gap of 10 units shrinks by 0.4.
  engine::Vector3 p = engine::Vector3::Lerp(Current(), goal, engine::Time::deltaTime() * _followSpeed);
  if (_fixedXOffset) p.x = goal.x;
  if (_fixedYOffset) p.y = goal.y;
  if (_fixedZOffset) p.z = goal.z;
  Place(p);
}
