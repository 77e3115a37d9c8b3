#pragma once
// One hit of a ray cast or circle cast (Physics2D). Results come nearest first.
//   point     world contact point on the hit surface, metres
//   normal    unit surface normal at the point, facing the caster
//   distance  metres travelled from the origin to the hit (0 when it started inside)
//   fraction  distance / cast length, 0..1
//   centroid  for circle casts, the circle's centre at the hit; for rays, the point
//   collider  the collider hit (never null in a returned hit)

#include "engine/base/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    Vector2 centroid;
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
};

} // namespace engine
