/*
 * Adds direction times frame time to the world position each frame, so the speed does not depend
 * on the frame rate.
 */
#include "game/gameplay/MoveInDirection.h"

#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void MoveInDirection::Update() {
    transform().SetPosition(transform().position() + _direction * engine::Time::deltaTime());
}

void MoveInDirection::Describe(engine::TypeInfo<MoveInDirection>& t) { t.Field("_direction", &MoveInDirection::_direction); }

DICHROMA_COMPONENT(MoveInDirection)
