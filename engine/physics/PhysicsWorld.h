#pragma once
// The one Box2D world behind Physics2D and the physics components. Internal to
// engine/physics: game code uses Physics2D, Rigidbody2D and the colliders.
//
// Per fixed step (PhysicsSystem, or Physics2D::Simulate):
//   Step(dt)     push Transforms moved by code into their bodies, bring the colliders whose
//                Transform changed up to date (they queue themselves: QueueSync), run
//                kinematic moves, step Box2D, pull the new poses back into the Transforms
//
// Colliders without a Rigidbody2D share one static body at the origin (SharedStaticBody),
// their shapes in world coordinates: Box2D walks every body several times a step, so one
// body per platform made every step cost more with every object of the level.
//   Dispatch()   send the collision and trigger enter/exit notifications gathered
//                during the step (and by any fixture or body removed since)
//
// Contacts are tracked per collider pair, not per Box2D fixture pair: a collider made
// of several fixtures (a concave polygon, an edge chain) enters once and exits once.
// Box2D begin/end callbacks only count fixture contacts into a fixed-capacity pair
// table; the enter/exit decision is taken at dispatch by comparing the pair's count
// with what was last reported, so a begin and an end of the same pair within one step
// cancel out. The table grows only when colliders are registered (load time); when it
// is full a warning is logged and the new pair is not tracked. Nothing allocates per
// step in steady state.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;

// Contact data captured when a collider pair begins touching, oriented from the
// pair's first collider (lower id) toward its second.
struct ContactSnapshot {
    int pointCount = 0;
    b2Vec2 points[b2_maxManifoldPoints];
    float separations[b2_maxManifoldPoints] = {};
    b2Vec2 normal{0.0f, 0.0f};         // from first toward second
    b2Vec2 relativeVelocity{0.0f, 0.0f}; // second's velocity minus first's, at the first point
};

struct ContactPair {
    Collider2D* a = nullptr; // lower id; null marks a free slot
    Collider2D* b = nullptr;
    uint32_t idA = 0;
    uint32_t idB = 0;
    int touching = 0;        // Box2D fixture contacts of this pair touching now
    bool reported = false;   // an enter was sent and no exit yet
    bool queued = false;     // waiting in the dispatch queue
    bool trigger = false;          // kind of the fixture contacts now
    bool reportedTrigger = false;  // kind the enter was sent as
    ContactSnapshot snapshot;
};

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    static PhysicsWorld& Instance();

    b2World& World() { return *_world; }
    // A static body at the origin, for joints with no connected body. It has no shapes: a joint
    // that does not collide with its ends must not stop its body touching the scenery.
    b2Body* GroundBody();
    // The static body at the origin (identity pose) that takes the shapes of colliders without
    // a Rigidbody2D, in world coordinates.
    b2Body* SharedStaticBody();
    // The shapes of a shared body, counted as they are made (CountSharedShape) and removed
    // (ForgetSharedShape: removed from Box2D by the caller).
    //
    // Removing a shape from Box2D walks its body's list of shapes, so a scene torn down or
    // unloaded one collider at a time would cost the square of its size on one shared body.
    // Destroyed colliders therefore retire their shapes (RetireSharedShape): out of play at
    // once (their touching contacts end now; nothing touches or sees them), removed from Box2D
    // by SettleRetiredShapes, which the step and every change of Box2D's shapes, bodies and
    // filters call first, so those changes keep their order. A few retired shapes are removed
    // one by one; after more (a scene going), the body is closed instead: it takes no new
    // shapes (a new shared body does) and goes as a whole with its last live shape.
    void CountSharedShape(b2Body* body);
    void ForgetSharedShape(b2Body* body);
    void RetireSharedShape(b2Body* body, b2Fixture* fixture);
    void SettleRetiredShapes() {
        if (!_retiredShapes.empty()) RemoveRetiredShapes();
    }
    // Shared static bodies in the world now (the open one and any closed ones still in use).
    int SharedBodyCount() const { return static_cast<int>(_sharedBodies.size()); }
    // Steps taken since the world was made.
    uint64_t StepCount() const { return _stepCount; }

    void Step(float dt);
    void Dispatch();
    // Sends the pending enter/exit of every pair involving `collider` now (unless
    // `notify` is false) and forgets those pairs; called while a collider is destroyed,
    // so receivers still see it whole.
    void FlushPairsOf(Collider2D* collider, bool notify = true);
    // Destroys the world and every body; components keep their settings and detach.
    void Reset();
    // Re-runs the layer filter on every fixture (after the collision matrix changed).
    void RefilterAll();

    // Returns the body's place in the registration order (increasing, never reused).
    uint64_t RegisterBody(Rigidbody2D* body);
    void UnregisterBody(Rigidbody2D* body);
    // A static body whose Transform changed or that was asked to move: synced around the next
    // step (once, however many changes). Bodies of the other types are synced every step.
    void QueueBodySync(Rigidbody2D* body);
    void BodyTypeChanged(Rigidbody2D* body, bool wasSyncedEveryStep);
    void InterpolationChanged(Rigidbody2D* body, bool interpolates);
    // Bodies that interpolate their Transform between steps, in registration order.
    const std::vector<Rigidbody2D*>& InterpolatedBodies() const { return _interpolatedBodies; }
    // Returns the collider's place in the registration order (increasing, never reused).
    uint64_t RegisterCollider(Collider2D* collider);
    void UnregisterCollider(Collider2D* collider);
    // A collider's Transform changed: it syncs before the next step (once, however many changes).
    void QueueSync(Collider2D* collider);
    // The collider no longer needs that sync (its shapes are gone).
    void CancelSync(Collider2D* collider);
    // Moves colliders that sit on implicit static bodies but belong to `body` onto it.
    void AdoptCollidersOf(Rigidbody2D* body);
    // In registration order, with null holes where colliders left.
    const std::vector<Collider2D*>& Colliders() const { return _colliders; }
    const std::vector<Rigidbody2D*>& Bodies() const { return _bodies; }

    float LastStepLength() const { return _lastStepLength; }
    int PairCapacity() const { return static_cast<int>(_pairs.size()); }
    int TrackedPairCount() const { return _pairCount; }
    // Makes room for at least `pairs` tracked collider pairs (allocates; load time only).
    void ReservePairs(int pairs);
    // Box2D fixture contacts that lost their pair because the table was full.
    int DroppedContacts() const { return _droppedContacts; }

    // b2ContactListener / b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    // b2DestructionListener: Box2D freed these along with a body.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    PhysicsWorld();
    void CreateWorld();
    ContactPair* FindPair(uint32_t idA, uint32_t idB);
    ContactPair* FindOrAddPair(Collider2D* first, Collider2D* second);
    void RemovePair(ContactPair* pair);
    void Queue(ContactPair& pair);
    void DispatchPair(uint32_t idA, uint32_t idB);
    bool SendToBoth(uint32_t idA, uint32_t idB, Collider2D* a, Collider2D* b, bool trigger,
                    const ContactSnapshot& snapshot, bool enter);
    void RemoveSettledPairs();
    void RemoveRetiredShapes();
    size_t Slot(uint32_t idA, uint32_t idB) const;

    std::unique_ptr<b2World> _world;
    b2Body* _groundBody = nullptr;
    struct SharedBody {
        b2Body* body = nullptr;
        int liveShapes = 0;
    };
    SharedBody* FindShared(b2Body* body);
    void DropShared(SharedBody* shared);
    b2Body* _sharedStaticBody = nullptr;  // the open one: new scenery shapes go here
    std::vector<SharedBody> _sharedBodies;
    float _lastStepLength = 0.02f;
    uint64_t _stepCount = 0;
    // Retired shapes of the open shared body, waiting to be removed one by one. Room for every
    // shape of that body: retiring never allocates.
    std::vector<b2Fixture*> _retiredShapes;
    uint64_t _nextRegistration = 1;

    // Every body (unordered), the bodies synced every step and the interpolated ones (both in
    // registration order), the static bodies queued for a sync, and a step's merged list.
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Rigidbody2D*> _steppedBodies;
    std::vector<Rigidbody2D*> _interpolatedBodies;
    std::vector<Rigidbody2D*> _bodySyncQueue;
    std::vector<Rigidbody2D*> _bodySyncing;
    uint64_t _nextBodyRegistration = 1;
    std::vector<Collider2D*> _colliders;
    std::vector<Collider2D*> _adoptScratch;  // AdoptCollidersOf's candidates, kept for reuse
    size_t _colliderHoles = 0;  // null entries left in _colliders by UnregisterCollider
    // Colliders whose Transform changed since their last sync, and the copy a step works
    // through. Both have room for every registered collider: queueing never allocates.
    std::vector<Collider2D*> _syncQueue;
    std::vector<Collider2D*> _syncing;

    // Open addressing, linear probing, size a power of two kept under half full.
    std::vector<ContactPair> _pairs;
    int _pairCount = 0;
    int _droppedContacts = 0;
    int _droppedSinceDispatch = 0;
    struct QueuedPair {
        uint32_t idA;
        uint32_t idB;
    };
    std::vector<QueuedPair> _queue; // capacity = pair table size; never grows while queued
    int _queueCount = 0;
    bool _dispatching = false;
};

} // namespace engine
