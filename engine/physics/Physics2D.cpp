/*
 * Answers spatial queries against the shared Box2D world and holds the run-time copy of the layer
 * matrix and trigger rule. A query builds a QueryFilter, collects candidate fixtures from the
 * broad phase or a ray cast, tests them exactly and writes accepted colliders into the caller's
 * buffer. Casts go through HitList, which keeps the buffer sorted and free of repeated colliders;
 * overlap queries stop once the buffer is full. Changes to the layer matrix are followed by
 * RefilterAll on the world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct RuntimeState {
    bool initialised = false;
    bool queriesHitTriggers = false;
    uint32_t collisionMasks[kLayerCount];
};

// The settings are copied on first use, so later changes to them are not seen until
// ResetToSettings copies them again. Gravity is not kept here; it lives in the Box2D world.
RuntimeState& State() {
    static RuntimeState state;
    if (!state.initialised) {
        state.initialised = true;
        const PhysicsSettingsData& settings = PhysicsSettings::Current();
        state.queriesHitTriggers = settings.queriesHitTriggers;
        std::copy(settings.collisionMasks, settings.collisionMasks + kLayerCount, state.collisionMasks);
    }
    return state;
}

constexpr float kFarAway = 1.0e6f; // metres; what an "infinite" cast length becomes

// The fixture's user data holds the address of its Collider2D. The const_cast only serves to reach
// the accessor; nothing is modified.
Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

struct QueryFilter {
    int layerMask;
    bool hitTriggers;

    // The global trigger rule is looked up once, when the filter is built, and holds for the whole
    // query.
    QueryFilter(int mask, QueryTriggerInteraction2D triggers)
        : layerMask(mask),
          hitTriggers(triggers == QueryTriggerInteraction2D::Collide ||
                      (triggers == QueryTriggerInteraction2D::UseGlobal && State().queriesHitTriggers)) {}

    Collider2D* Accept(const b2Fixture* fixture) const {
        Collider2D* collider = ColliderOf(fixture);
        if (!collider || (fixture->IsSensor() && !hitTriggers) || !fixture->GetBody()->IsEnabled()) {
            return nullptr;
        }
        int layer = collider->Layer();
        // The range check comes before the shift because shifting a 32-bit value by a negative
        // amount or by 32 or more is undefined. The mask is made unsigned so that bit 31 behaves
        // like the others.
        if (layer < 0 || layer >= kLayerCount || (static_cast<uint32_t>(layerMask) & (1u << layer)) == 0) {
            return nullptr;
        }
        return collider;
    }
};

// Keeps the nearest `capacity` hits, sorted, one per collider.
struct HitList {
    RaycastHit2D* results;
    int capacity;
    int count = 0;

    // Keeps results[0..count-1] in ascending distance. With capacity 2 holding A at 1 and B at 3,
    // inserting C at 2 overwrites B and leaves A, C. A hit at an equal distance goes after the
    // earlier one. Replacing a collider's farther hit frees a slot first, so the nearer one always
    // fits.
    void Insert(const RaycastHit2D& hit) {
        for (int i = 0; i < count; ++i) {
            if (results[i].collider == hit.collider) {
                if (results[i].distance <= hit.distance) {
                    return;
                }
                // Drop the farther hit of the same collider, then insert as new.
                for (int k = i; k + 1 < count; ++k) {
                    results[k] = results[k + 1];
                }
                --count;
                break;
            }
        }
        int at = count;
        while (at > 0 && results[at - 1].distance > hit.distance) {
            --at;
        }
        if (at >= capacity) {
            return;
        }
        int last = std::min(count, capacity - 1);
        for (int k = last; k > at; --k) {
            results[k] = results[k - 1];
        }
        results[at] = hit;
        count = std::min(count + 1, capacity);
    }
};

// Adapts a lambda to Box2D's callback interface; returning false from it ends the query. The
// lambda is copied, so callers capture by reference to get their results out.
template <class F>
struct AabbQuery final : public b2QueryCallback {
    F f;
    explicit AabbQuery(F function) : f(function) {}
    bool ReportFixture(b2Fixture* fixture) override { return f(fixture); }
};

template <class F>
void QueryAabb(const b2AABB& box, F f) {
    // Box2D tests the enlarged boxes of its broad phase, so fixtures slightly outside `box` are
    // reported too and each caller needs its own exact test.
    AabbQuery<F> query(f);
    PhysicsWorld::Instance().World().QueryAABB(&query, box);
}

b2AABB BoxAround(b2Vec2 a, b2Vec2 b, float margin) {
    b2AABB box;
    box.lowerBound.Set(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin);
    box.upperBound.Set(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin);
    return box;
}

Vector2 ToVector(b2Vec2 v) {
    return Vector2(v.x, v.y);
}

// Adds the colliders that contain `origin` as distance-0 hits facing back along `backward`.
void AddStartInside(b2Vec2 origin, b2Vec2 backward, const QueryFilter& filter, HitList& hits) {
    // Box2D's ray cast does not report a circle or polygon that the ray starts inside, so these
    // are gathered separately by point test. Edges and chains have no interior and never pass
    // TestPoint.
    QueryAabb(BoxAround(origin, origin, b2_linearSlop), [&](b2Fixture* fixture) {
        Collider2D* collider = filter.Accept(fixture);
        if (collider && fixture->TestPoint(origin)) {
            RaycastHit2D hit;
            hit.point = hit.centroid = ToVector(origin);
            hit.normal = ToVector(backward);
            hit.collider = collider;
            hits.Insert(hit);
        }
        return true;
    });
}

struct RayCollector final : public b2RayCastCallback {
    const QueryFilter& filter;
    HitList& hits;
    float length;

    RayCollector(const QueryFilter& f, HitList& h, float l) : filter(f), hits(h), length(l) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* collider = filter.Accept(fixture);
        if (!collider) {
            return -1.0f; // pass through
        }
        RaycastHit2D hit;
        hit.point = hit.centroid = ToVector(point);
        hit.normal = ToVector(normal);
        hit.fraction = fraction;
        // `length` must be the length of the ray given to RayCast, since the fraction refers to
        // it: 0.25 of a 20 m ray is 5 m.
        hit.distance = fraction * length;
        hit.collider = collider;
        hits.Insert(hit);
        return 1.0f; // keep going: every hit is wanted, sorted afterwards
    }
};

// Sweeps a circle of `radius` from `origin` along `travel` against one shape child.
// Finds the first time the circle touches the shape's surface (Box2D's skin included)
// by Newton steps on the distance, which along a line is convex for a convex shape, so
// the steps never pass the true contact. Returns false when it never touches.
bool SweepCircle(const b2Fixture* fixture, int child, b2Vec2 origin, float radius, b2Vec2 travel,
                 b2Vec2 backward, RaycastHit2D& hit) {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2DistanceInput input;
    input.proxyA.Set(fixture->GetShape(), child);
    input.proxyB.Set(&circle, 0);
    input.transformA = fixture->GetBody()->GetTransform();
    // Distances are measured between the bare cores, which for the circle is its centre. `reach`
    // adds both radii back, so the gap is the core distance minus reach and turns negative on
    // overlap.
    input.useRadii = false;
    float reach = input.proxyA.m_radius + radius;
    float travelLength = travel.Length();
    const float tolerance = 1.0e-5f;

    float t = 0.0f;
    for (int iteration = 0; iteration < 32; ++iteration) {
        b2Vec2 centre = origin + t * travel;
        input.transformB.Set(centre, 0.0f);
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        float gap = output.distance - reach;
        b2Vec2 normal = backward;
        // With the centre on or inside the core there is no separating direction to normalise, so
        // the backward vector stands in for it.
        if (output.distance > b2_epsilon) {
            normal = (1.0f / output.distance) * (output.pointB - output.pointA);
        }
        // On the first pass this also catches an overlap at the start and reports it with t = 0.
        if (gap <= tolerance) {
            hit.point = ToVector(output.pointA + input.proxyA.m_radius * normal);
            hit.normal = ToVector(normal);
            hit.centroid = ToVector(centre);
            hit.fraction = t;
            hit.distance = t * travelLength;
            return true;
        }
        float closing = -b2Dot(normal, travel); // metres of gap closed per unit of t
        // Also covers a cast without movement: travel is zero, closing is 0, and only a starting
        // overlap can be reported. It keeps the division below away from zero as well.
        if (closing <= 0.0f) {
            return false; // moving away from (or along) the nearest feature: never touches
        }
        // Moves to where the gap would close at the current rate. A gap of 8 m met head-on by a 20
        // m travel gives t = 0.4, and against a flat face the next pass confirms contact.
        t += gap / closing;
        if (t > 1.0f) {
            return false;
        }
    }
    // Converging too slowly (grazing): report where the steps stopped.
    b2Vec2 centre = origin + t * travel;
    // No surface point is taken in this case: the point is the circle's centre and the normal
    // simply faces back along the sweep.
    hit.centroid = ToVector(centre);
    hit.normal = ToVector(backward);
    hit.point = ToVector(centre);
    hit.fraction = t;
    hit.distance = t * travelLength;
    return true;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Direction(Vector2 direction, b2Vec2& unit) {
    unit.Set(direction.x, direction.y);
    // Normalize returns the length before scaling and leaves a near-zero vector as it was, so
    // `unit` is a unit vector only when this function returns true.
    float length = unit.Normalize();
    return length > b2_epsilon;
}

} // namespace

bool Physics2DLayersCollide(int layerA, int layerB) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        return false;
    }
    // Only layerA's row is read, so the answer is the same for both argument orders only while the
    // rows mirror each other; IgnoreLayerCollision writes both for that reason.
    return (State().collisionMasks[layerA] & (1u << layerB)) != 0;
}

Vector2 Physics2D::gravity() {
    return ToVector(PhysicsWorld::Instance().World().GetGravity());
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (!Finite(gravity)) {
        Log::Error("Physics2D: gravity ({}, {}) is not finite; kept the current gravity", gravity.x, gravity.y);
        return;
    }
    b2World& world = PhysicsWorld::Instance().World();
    world.SetGravity(b2Vec2(gravity.x, gravity.y));
    // Resting bodies must notice the change.
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        // Gravity acts on dynamic bodies only, so static and kinematic ones are left alone.
        if (body->GetType() == b2_dynamicBody) {
            body->SetAwake(true);
        }
    }
}

void Physics2D::Simulate(float dt) {
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // steps.
    if (!(dt > 0.0f)) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.Step(dt);
    world.Dispatch();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        Log::Warning("Physics2D: IgnoreLayerCollision({}, {}) names a layer outside 0..31; nothing changed", layerA,
                     layerB);
        return;
    }
    uint32_t* masks = State().collisionMasks;
    uint32_t before = masks[layerA];
    // Ignoring layers 2 and 5 clears bit 5 in row 2 and bit 2 in row 5. When row A already had the
    // requested value, the refiltering of the whole world below is skipped.
    if (ignore) {
        masks[layerA] &= ~(1u << layerB);
        masks[layerB] &= ~(1u << layerA);
    } else {
        masks[layerA] |= 1u << layerB;
        masks[layerB] |= 1u << layerA;
    }
    if (masks[layerA] != before) {
        PhysicsWorld::Instance().RefilterAll();
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A layer outside the range never collides, so it is reported as ignored.
    return !Physics2DLayersCollide(layerA, layerB);
}

bool Physics2D::queriesHitTriggers() {
    return State().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    State().queriesHitTriggers = hit;
}

void Physics2D::ResetToSettings() {
    RuntimeState& state = State();
    const PhysicsSettingsData& settings = PhysicsSettings::Current();
    state.queriesHitTriggers = settings.queriesHitTriggers;
    std::copy(settings.collisionMasks, settings.collisionMasks + kLayerCount, state.collisionMasks);
    // SetGravity also wakes the dynamic bodies, and keeps the current gravity if the configured
    // one is not finite.
    SetGravity(Vector2(settings.gravityX, settings.gravityY));
    PhysicsWorld::Instance().RefilterAll();
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, RaycastHit2D* results,
                       int capacity, QueryTriggerInteraction2D triggers) {
    // Infinity is a valid distance and is shortened to kFarAway below; only NaN is refused.
    if (!results || capacity <= 0 || !Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        return 0;
    }
    QueryFilter filter(layerMask, triggers);
    HitList hits{results, capacity};
    b2Vec2 from(origin.x, origin.y);
    b2Vec2 unit;
    // Box2D requires a ray of non-zero length, so without a usable direction or a positive
    // distance only the start-inside test runs, with a zero normal.
    bool moving = Direction(direction, unit) && distance > 0.0f;
    AddStartInside(from, moving ? -unit : b2Vec2(0.0f, 0.0f), filter, hits);
    if (moving) {
        float length = std::isfinite(distance) ? std::min(distance, kFarAway) : kFarAway;
        RayCollector collector(filter, hits, length);
        PhysicsWorld::Instance().World().RayCast(&collector, from, from + length * unit);
    }
    return hits.count;
}

bool Physics2D::RaycastSingle(Vector2 origin, Vector2 direction, float distance, int layerMask, RaycastHit2D& hit,
                              QueryTriggerInteraction2D triggers) {
    hit = RaycastHit2D();
    // With a capacity of 1 the HitList keeps just the nearest hit. Clearing `hit` first means a
    // miss leaves default values in it.
    return Raycast(origin, direction, distance, layerMask, &hit, 1, triggers) > 0;
}

int Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask,
                          RaycastHit2D* results, int capacity, QueryTriggerInteraction2D triggers) {
    if (!results || capacity <= 0 || !Finite(origin) || !Finite(direction) || !std::isfinite(radius) ||
        std::isnan(distance)) {
        return 0;
    }
    radius = std::max(radius, 0.0f);
    QueryFilter filter(layerMask, triggers);
    HitList hits{results, capacity};
    b2Vec2 from(origin.x, origin.y);
    b2Vec2 unit;
    bool moving = Direction(direction, unit) && distance > 0.0f;
    // The length is zero when the circle does not move, which also cancels a `unit` that was never
    // normalised.
    float length = moving ? (std::isfinite(distance) ? std::min(distance, kFarAway) : kFarAway) : 0.0f;
    b2Vec2 travel = length * unit;
    b2Vec2 backward = moving ? -unit : b2Vec2(0.0f, 1.0f);
    // The box spans the whole sweep, widened by the circle's radius and Box2D's polygon skin. A
    // long diagonal cast therefore offers many candidates, which SweepCircle sorts out.
    QueryAabb(BoxAround(from, from + travel, radius + b2_polygonRadius), [&](b2Fixture* fixture) {
        Collider2D* collider = filter.Accept(fixture);
        if (!collider) {
            return true;
        }
        // A chain has one child per edge, and several may be touched; HitList keeps the nearest
        // for the collider.
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            RaycastHit2D hit;
            if (SweepCircle(fixture, child, from, radius, travel, backward, hit)) {
                hit.collider = collider;
                hits.Insert(hit);
            }
        }
        return true;
    });
    return hits.count;
}

bool Physics2D::CircleCastSingle(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask,
                                 RaycastHit2D& hit, QueryTriggerInteraction2D triggers) {
    hit = RaycastHit2D();
    return CircleCast(origin, radius, direction, distance, layerMask, &hit, 1, triggers) > 0;
}

int Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask, Collider2D** results, int capacity,
                             QueryTriggerInteraction2D triggers) {
    if (!results || capacity <= 0 || !Finite(point) || !std::isfinite(radius)) {
        return 0;
    }
    QueryFilter filter(layerMask, triggers);
    b2Vec2 centre(point.x, point.y);
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform circleFrame(centre, b2Rot(0.0f));
    int count = 0;
    QueryAabb(BoxAround(centre, centre, circle.m_radius), [&](b2Fixture* fixture) {
        Collider2D* collider = filter.Accept(fixture);
        if (!collider) {
            return true;
        }
        // A collider can turn up more than once, through several fixtures or several children of
        // one chain, so it is looked up before being added.
        for (int i = 0; i < count; ++i) {
            if (results[i] == collider) {
                return true;
            }
        }
        const b2Shape* shape = fixture->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(shape, child, &circle, 0, fixture->GetBody()->GetTransform(), circleFrame)) {
                results[count++] = collider;
                break;
            }
        }
        // Stopping as soon as the buffer is full is what keeps the write above within capacity.
        return count < capacity;
    });
    return count;
}

Collider2D* Physics2D::OverlapCircleSingle(Vector2 point, float radius, int layerMask,
                                           QueryTriggerInteraction2D triggers) {
    Collider2D* result = nullptr;
    // The query ends at the first match, so with several overlapping colliders the one returned
    // depends on the broad phase's order and not on distance.
    return OverlapCircle(point, radius, layerMask, &result, 1, triggers) > 0 ? result : nullptr;
}

int Physics2D::OverlapPointAll(Vector2 point, int layerMask, Collider2D** results, int capacity,
                               QueryTriggerInteraction2D triggers) {
    if (!results || capacity <= 0 || !Finite(point)) {
        return 0;
    }
    QueryFilter filter(layerMask, triggers);
    b2Vec2 at(point.x, point.y);
    int count = 0;
    // The small margin only gives the broad-phase box some extent; TestPoint makes the decision.
    QueryAabb(BoxAround(at, at, b2_linearSlop), [&](b2Fixture* fixture) {
        Collider2D* collider = filter.Accept(fixture);
        if (!collider || !fixture->TestPoint(at)) {
            return true;
        }
        for (int i = 0; i < count; ++i) {
            if (results[i] == collider) {
                return true;
            }
        }
        results[count++] = collider;
        return count < capacity;
    });
    return count;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask, QueryTriggerInteraction2D triggers) {
    Collider2D* result = nullptr;
    return OverlapPointAll(point, layerMask, &result, 1, triggers) > 0 ? result : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    // A hit without a collider, such as one cleared before a miss, has no body.
    return collider ? collider->attachedRigidbody() : nullptr;
}

} // namespace engine
