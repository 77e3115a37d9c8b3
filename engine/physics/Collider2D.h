#pragma once
// Collider2D: the base of the 2D collision shapes (BoxCollider2D, CircleCollider2D,
// PolygonCollider2D, EdgeCollider2D). A behaviour: disabling it removes its shapes
// from the world (touching pairs get their exit notification after the next step).
//
//   isTrigger / SetIsTrigger      overlaps are reported (OnTriggerEnter2D/Exit2D) but
//                                 nothing is pushed apart
//   sharedMaterial / SetSharedMaterial   friction and bounciness
//   density / SetDensity          kg per square metre; used when the body's mass is automatic
//   offset / SetOffset            shape centre in the object's local space, metres
//   attachedRigidbody()           the Rigidbody2D on this object or the nearest parent;
//                                 null when there is none, in which case the collider is
//                                 static scenery (see below)
//   bounds()                      world-space box around the shapes
//   OverlapPoint(p)               true when p lies inside (edges contain no points)
//   Rebuild()                     rebuilds the Box2D shapes now (after changing fields
//                                 from code; setters do it for you)
//   RefreshFilter()               after the object's layer changed: contacts it has now
//                                 are judged again by the layer matrix (new contacts
//                                 always use the current layer)
//
// Shapes are built when the collider is enabled, scaled by the Transform's lossy scale
// (|x|, |y|; circles use the larger). A scale change is picked up before the next step.
// A collider on a child of the body's object is placed relative to the body as it was
// when the shapes were built.
//
// A collider without a Rigidbody2D puts its shapes on the world's one shared static body,
// in world coordinates, so far scenery costs Box2D nothing per step. Moved by code after
// it has been through a physics step, it leaves for a static body of its own that follows
// its Transform from then on (a move before its first step just re-makes its shapes where
// it now is). Its Transform tells it of changes (TransformWatcher): untouched colliders
// cost nothing per step.
//
// Notifications go to every component on the collider's object and, when different,
// on the attached body's object (see docs/physics.md): OnCollisionEnter2D/Exit2D for
// solid pairs, OnTriggerEnter2D/Exit2D when either side is a trigger. Disabled
// behaviours hear them too, so a switched-off component can react and switch itself on.

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Transform.h"
#include "engine/physics/PhysicsMaterial2D.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Vec2;
struct b2Transform;

namespace engine {

class Rigidbody2D;
struct ContactSnapshot;
template <class T>
class TypeInfo;

struct Bounds2D {
    Vector2 min;
    Vector2 max;
    Vector2 center() const { return Vector2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f); }
    Vector2 size() const { return Vector2(max.x - min.x, max.y - min.y); }
    Vector2 extents() const { return Vector2((max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f); }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Collider2D : public Behaviour, private TransformWatcher {
public:
    // Colliders do their work in the physics step; they stay off the per-frame update lists.
    bool ReceivesFrameCalls() const override { return false; }
    ~Collider2D() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    PhysicsMaterial2D sharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);
    float density() const { return _density; }
    void SetDensity(float density);
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);

    Rigidbody2D* attachedRigidbody() const;
    Bounds2D bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // force: build even when the collider has no shapes now (it must be active and enabled).
    void Rebuild(bool force = false);
    void RefreshFilter();

    // The layer of this collider's object (0..31).
    int Layer() const;
    // Stable identity for the contact table; never reused within a run.
    uint32_t Id() const { return _id; }
    bool HasShapes() const { return !_fixtures.empty(); }
    // Built as static scenery: no Rigidbody2D, on the shared static body or on one of its own.
    bool OnImplicitBody() const { return _placement == Placement::SharedStatic || _placement == Placement::OwnStatic; }
    bool OnSharedBody() const { return _placement == Placement::SharedStatic; }
    // Entries of the contact table that name this collider (PhysicsWorld keeps it).
    int trackedPairs = 0;
    // Waiting in PhysicsWorld's list of colliders to sync before the next step (it keeps it).
    bool syncQueued = false;
    // Place in PhysicsWorld's collider list (it keeps it).
    size_t registryIndex = 0;
    int ShapeCount() const { return static_cast<int>(_fixtures.size()); }

    // Scene data: the designer fields shared by every collider.
    static void Describe(TypeInfo<Collider2D>& t);

    // Engine side: called by PhysicsWorld and Rigidbody2D.
    // Brings the shapes to a Transform that changed since they were built or last synced.
    void SyncBeforeStep();
    // Registration order, for syncing changed colliders in the order they were registered.
    uint64_t RegistrationOrder() const { return _registrationOrder; }
    void DetachFromWorld();
    void DestroyShapes();
    void ForgetFixture(b2Fixture* fixture);
    void SendCollision(Collider2D& other, const ContactSnapshot& snapshot, bool receiverIsSecond, bool enter);
    void SendTrigger(Collider2D& other, bool enter);

protected:
    Collider2D();
    // Instantiate: the same settings, none of the Box2D state, a new identity.
    Collider2D(const Collider2D& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Where the shapes go: body-local pose of the collider's own frame and its scale.
    struct ShapeFrame {
        float positionX = 0.0f, positionY = 0.0f;
        float cosAngle = 1.0f, sinAngle = 0.0f;
        float scaleX = 1.0f, scaleY = 1.0f;
        // Maps a point of the collider's local space (offset already applied by the caller)
        // to the body's local space.
        void Apply(float x, float y, float& outX, float& outY) const;
        float RadiusScale() const;
    };
    // Subclasses create their fixtures through AddShape.
    virtual void BuildShapes(const ShapeFrame& frame) = 0;
    void AddShape(const b2Shape& shape);

private:
    enum class Placement : uint8_t {
        None,          // no shapes built (disabled, inactive, or not yet enabled)
        Rigidbody,     // on the attached Rigidbody2D's body, in its local frame
        SharedStatic,  // on PhysicsWorld's shared static body, in world coordinates
        OwnStatic,     // on a static body of its own at the Transform's pose
    };
    void CreateShapes();
    // forGood: the collider is being destroyed (its shapes on the shared body are retired).
    void RemoveShapes(bool forGood);
    void Register();
    void TransformChanged() override;
    void WatchTransform();

    static uint32_t s_nextId;
    uint32_t _id;
    bool _isTrigger = false;
    PhysicsMaterial2D _sharedMaterial;
    float _density = 1.0f;
    Vector2 _offset;

    b2Body* _body = nullptr;       // the rigidbody's, the shared static body, or _ownBody
    b2Body* _ownBody = nullptr;    // static body of its own, once moved by code
    Placement _placement = Placement::None;
    // The pose (metres, radians) the shapes on the shared body were placed at.
    float _sharedX = 0.0f, _sharedY = 0.0f, _sharedAngle = 0.0f;
    // Moved by code after a physics step while on the shared body: it keeps a body of its own.
    bool _movesByCode = false;
    uint64_t _builtAtStep = 0;      // PhysicsWorld::StepCount() when the shapes were built
    uint64_t _registrationOrder = 0;
    Rigidbody2D* _rigidbody = nullptr;
    std::vector<b2Fixture*> _fixtures;
    bool _registered = false;
    // Transform placement the shapes were built for, to notice a Transform moved or
    // scaled by code.
    Transform* _transform = nullptr; // cached when the shapes are built
    Vector3 _builtPosition;
    Quaternion _builtRotation = Quaternion::Identity();
    Vector3 _builtScale = Vector3(1.0f, 1.0f, 1.0f);
};

} // namespace engine
