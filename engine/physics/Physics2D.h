#pragma once
// Physics2D: the world-wide side of 2D physics — gravity, stepping for tests, the
// layer collision matrix and the queries.
//
//   gravity() / SetGravity(g)                m/s^2 (default from content/project.json)
//   Simulate(dt)                             one full step plus notifications (tests)
//   IgnoreLayerCollision(a, b, ignore=true)  layers 0..31; existing contacts re-filtered
//   GetIgnoreLayerCollision(a, b)
//   queriesHitTriggers / SetQueriesHitTriggers   default false (project.json)
//
// Queries never allocate: they write into the caller's buffer and return the count.
// `layerMask` selects layers by bit (kAllLayers = every layer). Disabled colliders and
// bodies that are not simulated are never hit. Trigger colliders are hit only when
// `triggers` is Collide, or UseGlobal while queriesHitTriggers is true.
//
//   Raycast(origin, direction, distance, mask, results, capacity) -> count
//       hits nearest first, one per collider; a ray that starts inside a collider hits
//       it at distance 0 with the normal facing back along the ray
//   RaycastSingle(...)   -> nearest hit (false when nothing was hit)
//   CircleCast(origin, radius, direction, distance, mask, results, capacity) -> count
//       a circle swept from origin; nearest first, one per collider; colliders the
//       circle overlaps at the start come first with distance 0 and a normal from the
//       collider toward the circle's centre
//   CircleCastSingle(...)
//   OverlapCircle(point, radius, mask, results, capacity) -> count (one per collider,
//       in no particular order; capacity caps it)
//   OverlapCircleSingle(point, radius, mask) -> a collider or null
//   OverlapPoint(point, mask) -> a collider containing the point or null
//   OverlapPointAll(point, mask, results, capacity) -> count
// A direction need not be unit length; a zero direction or negative distance hits
// only what the origin is inside of. Distances are in metres.

#include "engine/base/Math.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

enum class QueryTriggerInteraction2D { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics2D {
public:
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    static void Simulate(float dt);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static int Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, RaycastHit2D* results,
                       int capacity, QueryTriggerInteraction2D triggers = QueryTriggerInteraction2D::UseGlobal);
    static bool RaycastSingle(Vector2 origin, Vector2 direction, float distance, int layerMask, RaycastHit2D& hit,
                              QueryTriggerInteraction2D triggers = QueryTriggerInteraction2D::UseGlobal);

    static int CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask,
                          RaycastHit2D* results, int capacity,
                          QueryTriggerInteraction2D triggers = QueryTriggerInteraction2D::UseGlobal);
    static bool CircleCastSingle(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask,
                                 RaycastHit2D& hit, QueryTriggerInteraction2D triggers = QueryTriggerInteraction2D::UseGlobal);

    static int OverlapCircle(Vector2 point, float radius, int layerMask, Collider2D** results, int capacity,
                             QueryTriggerInteraction2D triggers = QueryTriggerInteraction2D::UseGlobal);
    static Collider2D* OverlapCircleSingle(Vector2 point, float radius, int layerMask = kAllLayers,
                                           QueryTriggerInteraction2D triggers = QueryTriggerInteraction2D::UseGlobal);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers,
                                    QueryTriggerInteraction2D triggers = QueryTriggerInteraction2D::UseGlobal);
    static int OverlapPointAll(Vector2 point, int layerMask, Collider2D** results, int capacity,
                               QueryTriggerInteraction2D triggers = QueryTriggerInteraction2D::UseGlobal);

    // Restores gravity, the collision matrix and the trigger rule to the loaded settings.
    static void ResetToSettings();
};

} // namespace engine
