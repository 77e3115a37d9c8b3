#pragma once
// CastHitInfo2D: one surface the player's body is touching, as kept by GroundedCheck.
//
//   normal         surface normal at the first contact point (points away from the surface)
//   pos            the first contact point, world units
//   surfaceTag     tag of the touched object when the contact began
//   touchedObject  the touched object; empty marks a free record
//
// Records are owned and reused by GroundedCheck: listeners get one by reference for the
// length of a notification and must not keep it.
#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

struct CastHitInfo2D {
    engine::Vector2 normal{};
    engine::Vector2 pos{};
    std::string surfaceTag;
    engine::Ref<engine::GameObject> touchedObject;
};
