/*
 * Builds, places and removes the Box2D fixtures behind a collider and passes contact events on to
 * components. CreateShapes reads the Transform, picks a body (a parent rigidbody's, the shared
 * static one or one of its own) and calls the subclass's BuildShapes, which hands its shapes to
 * AddShape. A Transform change queues the collider, and SyncBeforeStep later rebuilds the shapes,
 * moves the collider's own body or leaves both alone. _placement records which kind of body holds
 * the fixtures, and RemoveShapes relies on it to undo the build. Neither building nor removing is
 * possible while the Box2D world is locked.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TransformBridge.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

// Both constructors draw from this counter, so a copied collider does not share an id with its
// source.
uint32_t Collider2D::s_nextId = 1;

namespace {

// Scene documents write material and density fields directly; Box2D must only see
// usable numbers.
float Usable(float value, float fallback) {
    // Zero is kept, while negatives, NaN and infinity take the fallback: friction 0 stays 0, but
    // -1 becomes 0.4 where that is the fallback.
    return std::isfinite(value) && value >= 0.0f ? value : fallback;
}

} // namespace

Collider2D::Collider2D() : _id(s_nextId++) {}

// Members left out of the list take their in-class defaults. Copying _fixtures or _ownBody would
// have two colliders destroying the same Box2D objects.
Collider2D::Collider2D(const Collider2D& other)
    : Behaviour(other),
      TransformWatcher(),
      _id(s_nextId++),
      _isTrigger(other._isTrigger),
      _sharedMaterial(other._sharedMaterial),
      _density(other._density),
      _offset(other._offset) {}

Collider2D::~Collider2D() {
    // Normally OnDestroy already did this; a collider freed without it must not leave
    // fixtures or contact pairs pointing at freed memory. Its object may be half gone
    // already, so nobody is notified from here.
    if (!_fixtures.empty() || _placement != Placement::None) {
        RemoveShapes(true);
    }
    // OnDestroy and DetachFromWorld clear this flag, so after either of them the destructor leaves
    // the world alone.
    if (_registered) {
        PhysicsWorld::Instance().FlushPairsOf(this, false);
        PhysicsWorld::Instance().UnregisterCollider(this);
    }
}

// Scales first, then turns, then shifts. With scale (2, 1), a quarter turn (cos 0, sin 1) and
// position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), and ends at (5, 2).
void Collider2D::ShapeFrame::Apply(float x, float y, float& outX, float& outY) const {
    float sx = x * scaleX;
    float sy = y * scaleY;
    outX = positionX + cosAngle * sx - sinAngle * sy;
    outY = positionY + sinAngle * sx + cosAngle * sy;
}

// Box2D has no ellipse, so an uneven scale must give one factor for a radius: (2, -3) gives 3.
float Collider2D::ShapeFrame::RadiusScale() const {
    return std::max(std::fabs(scaleX), std::fabs(scaleY));
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) {
        return;
    }
    // Stored before the rebuild because AddShape reads it to decide whether the new fixtures are
    // sensors.
    _isTrigger = trigger;
    Rebuild();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    _sharedMaterial = material;
    // Living fixtures accept new values, so nothing is rebuilt. Box2D mixes friction and
    // restitution into a contact when the contact begins, so pairs already in contact keep the
    // earlier mix.
    for (b2Fixture* fixture : _fixtures) {
        fixture->SetFriction(Usable(material.friction, 0.4f));
        fixture->SetRestitution(Usable(material.bounciness, 0.0f));
    }
}

void Collider2D::SetDensity(float density) {
    // A density of -2 becomes 0, while NaN or infinity becomes 1.
    _density = std::isfinite(density) ? std::max(0.0f, density) : 1.0f;
    for (b2Fixture* fixture : _fixtures) {
        fixture->SetDensity(_density);
    }
    // b2Fixture::SetDensity does not touch the body's mass, so the rigidbody has to work it out
    // again.
    if (_rigidbody) {
        _rigidbody->UpdateMass();
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    _offset = offset;
    Rebuild();
}

int Collider2D::Layer() const {
    return LayerOf(const_cast<Collider2D*>(this)->gameObject());
}

// Prefers the rigidbody recorded when the shapes were built. Without one, for example while the
// collider is disabled, it searches the parents, so the answer does not depend on shapes existing.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (_rigidbody) {
        return _rigidbody;
    }
    return FindRigidbodyInParents(const_cast<Collider2D*>(this)->gameObject());
}

void Collider2D::Register() {
    // Both Awake and CreateShapes come through here. The flag makes a repeat call do nothing, so
    // the order number stays the same while the collider is registered.
    if (!_registered) {
        _registrationOrder = PhysicsWorld::Instance().RegisterCollider(this);
        _registered = true;
    }
}

void Collider2D::Awake() {
    Register();
}

void Collider2D::OnEnable() {
    CreateShapes();
}

void Collider2D::OnDisable() {
    RemoveShapes(IsDestroyed()); // switched off on the way to being destroyed: for good
}

void Collider2D::OnDestroy() {
    RemoveShapes(true);
    if (_registered) {
        PhysicsWorld::Instance().FlushPairsOf(this);
        PhysicsWorld::Instance().UnregisterCollider(this);
        _registered = false;
    }
}

void Collider2D::Rebuild(bool force) {
    // A disabled collider has neither fixtures nor a static placement, so its setters only store
    // their value until OnEnable builds. The placement test also covers static scenery whose last
    // BuildShapes made no fixture, such as a box with a NaN size: setting a usable size builds it.
    if (force || !_fixtures.empty() || OnImplicitBody()) {
        CreateShapes();
    }
}

void Collider2D::RefreshFilter() {
    PhysicsWorld::Instance().SettleRetiredShapes();
    for (b2Fixture* fixture : _fixtures) {
        fixture->Refilter();
    }
}

// The order matters. The old shapes go while _body, _rigidbody and _placement still describe them;
// then the new body is chosen; only then may BuildShapes run, because AddShape reads _body and
// _placement.
void Collider2D::CreateShapes() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    // Box2D locks its world during a step and allows no new bodies or fixtures then, so a call
    // made from inside a contact callback stops here.
    if (world.World().IsLocked()) {
        Log::Error("Collider2D: shapes of '{}' cannot change during a physics step", ObjectName(*this));
        return;
    }
    Register();
    world.SettleRetiredShapes();
    DestroyShapes();

    _transform = &transform();
    TransformState state = ReadState(*_transform);
    Pose2D pose = PoseOf(state);
    float scaleX = state.scale.x, scaleY = state.scale.y;

    // The old shapes are already gone at this point, so a bad Transform leaves the collider with
    // no shapes and Placement::None, not with outdated ones.
    if (!std::isfinite(pose.x) || !std::isfinite(pose.y) || !std::isfinite(pose.angle) || !std::isfinite(scaleX) ||
        !std::isfinite(scaleY) || !std::isfinite(_offset.x) || !std::isfinite(_offset.y)) {
        Log::Error("Collider2D on '{}': its position, rotation, scale or offset is not a finite number; no shape was made",
                   ObjectName(*this));
        return;
    }
    ShapeFrame frame;
    frame.scaleX = scaleX;
    frame.scaleY = scaleY;
    Rigidbody2D* rigidbody = FindRigidbodyInParents(gameObject());
    if (rigidbody && rigidbody->EnsureBody()) {
        _body = rigidbody->EnsureBody();
        _rigidbody = rigidbody;
        // Place the shapes relative to the body's own frame.
        b2Transform bodyFrame = _body->GetTransform();
        // Undoes the body's position and then its rotation. For a body at (10, 0) turned by 90
        // degrees and a collider at (10, 2), the difference (0, 2) turns back into (2, 0).
        b2Vec2 local = b2MulT(bodyFrame.q, b2Vec2(pose.x, pose.y) - bodyFrame.p);
        float angle = pose.angle - bodyFrame.q.GetAngle();
        frame.positionX = local.x;
        frame.positionY = local.y;
        frame.cosAngle = std::cos(angle);
        frame.sinAngle = std::sin(angle);
        _placement = Placement::Rigidbody;
    } else if (!_movesByCode) {
        // The shapes are made in the collider's own frame, then AddShape places them in the
        // world exactly where a body of its own at this pose would hold them.
        _body = world.SharedStaticBody();
        // The frame keeps its identity pose in this branch and carries only the scale. Putting the
        // pose there as well would apply it twice.
        _sharedX = pose.x;
        _sharedY = pose.y;
        _sharedAngle = pose.angle;
        _placement = Placement::SharedStatic;
    } else {
        // The pose goes into the body and not into the frame, so SyncBeforeStep can later move all
        // the shapes with one SetTransform.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.x, pose.y);
        def.angle = pose.angle;
        _ownBody = world.World().CreateBody(&def);
        _body = _ownBody;
        _placement = Placement::OwnStatic;
    }
    BuildShapes(frame);
    // Comes after BuildShapes so that the mass is worked out with the new fixtures in place.
    if (_rigidbody) {
        _rigidbody->AttachCollider(this);
        _rigidbody->UpdateMass();
    }
    // SyncBeforeStep compares the live Transform with these values, so they must come from the
    // same reading the shapes were built from.
    _builtPosition = state.position;
    _builtRotation = state.rotation;
    _builtScale = state.scale;
    _builtAtStep = world.StepCount();
    // DestroyShapes above ended the earlier watch, so it has to be taken up again.
    WatchTransform();
}

void Collider2D::WatchTransform() {
    if (_transform) {
        _transform->Watch(*this);
    }
}

void Collider2D::TransformChanged() {
    // Without shapes there is nothing to bring up to date: the next build reads the Transform
    // afresh.
    if (_placement != Placement::None) {
        PhysicsWorld::Instance().QueueSync(this);
    }
}

namespace {

// A copy of a shape built in a body's local frame, moved by `xf` into world coordinates: the
// vertices and normals Box2D would compute from a body at that pose (b2Mul), so the shape
// stands exactly where a body of its own would hold it.
struct WorldShape {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;

    // The result points into one of this struct's own members, so the struct must outlive every
    // use of it, and a second call with the same shape type overwrites the first result.
    const b2Shape* Place(const b2Shape& shape, const b2Transform& xf) {
        switch (shape.GetType()) {
        case b2Shape::e_circle:
            circle = static_cast<const b2CircleShape&>(shape);
            circle.m_p = b2Mul(xf, circle.m_p);
            return &circle;
        case b2Shape::e_polygon:
            polygon = static_cast<const b2PolygonShape&>(shape);
            polygon.m_centroid = b2Mul(xf, polygon.m_centroid);
            for (int i = 0; i < polygon.m_count; ++i) {
                polygon.m_vertices[i] = b2Mul(xf, polygon.m_vertices[i]);
                // Normals are directions: they turn with the pose but must not be shifted, or they
                // would lose their unit length.
                polygon.m_normals[i] = b2Mul(xf.q, polygon.m_normals[i]);
            }
            return &polygon;
        case b2Shape::e_edge:
            edge = static_cast<const b2EdgeShape&>(shape);
            // Vertices 0 and 3 are the neighbours Box2D uses for smooth collision along joined
            // edges, so they must move together with the two ends.
            edge.m_vertex0 = b2Mul(xf, edge.m_vertex0);
            edge.m_vertex1 = b2Mul(xf, edge.m_vertex1);
            edge.m_vertex2 = b2Mul(xf, edge.m_vertex2);
            edge.m_vertex3 = b2Mul(xf, edge.m_vertex3);
            return &edge;
        default:
            return nullptr; // colliders make no chains
        }
    }
};

} // namespace

void Collider2D::AddShape(const b2Shape& localShape) {
    const b2Shape* placed = &localShape;
    WorldShape world;
    if (_placement == Placement::SharedStatic) {
        // With a shared pose of (3, 4) and angle 0, a corner at (0.5, 0.5) is stored at (3.5,
        // 4.5).
        placed = world.Place(localShape, b2Transform(b2Vec2(_sharedX, _sharedY), b2Rot(_sharedAngle)));
        if (!placed) {
            return;
        }
    }
    const b2Shape& shape = *placed;
    b2FixtureDef def;
    def.shape = &shape;
    def.density = Usable(_density, 1.0f);
    def.friction = Usable(_sharedMaterial.friction, 0.4f);
    def.restitution = Usable(_sharedMaterial.bounciness, 0.0f);
    def.isSensor = _isTrigger;
    // Leads from a fixture back to its collider, which is why the fixtures must go before the
    // collider is freed.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture clones the shape, so the local copies may end with this call. It returns null
    // when the world is locked.
    b2Fixture* fixture = _body->CreateFixture(&def);
    if (fixture) {
        _fixtures.push_back(fixture);
        if (_placement == Placement::SharedStatic) {
            // RemoveShapes reports the same shapes back through RetireSharedShape or
            // ForgetSharedShape, so a shape added without this call would upset the world's
            // bookkeeping.
            PhysicsWorld::Instance().CountSharedShape(_body);
        }
    }
}

void Collider2D::DestroyShapes() {
    RemoveShapes(false);
}

// With nothing built, the loops have no work and the fields end in the same cleared state, so
// CreateShapes can call it before a first build.
void Collider2D::RemoveShapes(bool forGood) {
    PhysicsWorld& world = PhysicsWorld::Instance();
    if (world.World().IsLocked()) {
        Log::Error("Collider2D: shapes of '{}' cannot be removed during a physics step", ObjectName(*this));
        return;
    }
    if (forGood && _placement == Placement::SharedStatic) {
        // Taking a shape off a body walks the body's list of shapes: on the shared body a scene
        // going would cost the square of its size. See PhysicsWorld::RetireSharedShape.
        for (b2Fixture* fixture : _fixtures) {
            world.RetireSharedShape(_body, fixture);
        }
    } else if (!_fixtures.empty() || _ownBody) {
        world.SettleRetiredShapes();
        // Box2D reports the end of every touching contact while the fixtures go.
        for (b2Fixture* fixture : _fixtures) {
            _body->DestroyFixture(fixture);
            if (_placement == Placement::SharedStatic) {
                world.ForgetSharedShape(_body); // may take the (closed) body away
            }
        }
    }
    _fixtures.clear();
    if (_ownBody) {
        world.World().DestroyBody(_ownBody);
        _ownBody = nullptr;
    }
    _placement = Placement::None;
    if (_transform) {
        _transform->Unwatch(*this);
    }
    // Takes the collider out of the waiting list, so a destroyed one is not left there for the
    // next step.
    world.CancelSync(this);
    if (_rigidbody) {
        // The field is cleared before the two calls, so code they reach already sees the collider
        // as detached. The mass is updated last, once the fixtures are gone.
        Rigidbody2D* rigidbody = _rigidbody;
        _rigidbody = nullptr;
        rigidbody->DetachCollider(this);
        rigidbody->UpdateMass();
    }
    _body = nullptr;
}

// Drops a fixture from the list without calling Box2D on it; an unknown one changes nothing. When
// the last one leaves a rigidbody's body, the body pointers go too. The Transform is still
// watched, but TransformChanged ignores it while the placement is None.
void Collider2D::ForgetFixture(b2Fixture* fixture) {
    auto it = std::find(_fixtures.begin(), _fixtures.end(), fixture);
    if (it != _fixtures.end()) {
        _fixtures.erase(it);
    }
    if (_fixtures.empty() && _placement == Placement::Rigidbody) {
        _body = nullptr;
        _rigidbody = nullptr;
        _placement = Placement::None;
        PhysicsWorld::Instance().CancelSync(this);
    }
}

// Only forgets: no fixture or body is destroyed and PhysicsWorld is not called, so the caller must
// deal with the Box2D objects. With _registered false, the next CreateShapes registers the
// collider again.
void Collider2D::DetachFromWorld() {
    trackedPairs = 0;
    _fixtures.clear();
    _ownBody = nullptr;
    _body = nullptr;
    _rigidbody = nullptr;
    _placement = Placement::None;
    _registered = false;
    syncQueued = false;
    if (_transform) {
        _transform->Unwatch(*this);
    }
}

void Collider2D::SyncBeforeStep() {
    if (_placement == Placement::None) {
        return;
    }
    TransformState state = ReadState(*_transform);
    TransformState built{_builtPosition, _builtRotation, _builtScale};
    // Scale is built into the vertices and radii, so a change needs new shapes under every
    // placement, and it is tested before any mere move.
    if (!state.SameScale(built)) {
        CreateShapes();
        return;
    }
    if (_placement == Placement::SharedStatic && !state.SamePlacement(built)) {
        // Shapes on the shared body cannot move. Before their first step nothing touches them
        // yet: make them again where the collider now is. After it, the collider is one that
        // code moves: it takes a body of its own, which then follows its Transform.
        _movesByCode = PhysicsWorld::Instance().StepCount() != _builtAtStep;
        // CreateShapes chooses the placement from the flag just set. Shapes built at step count 7
        // go back on the shared body if the count is still 7; at 8 the collider gets its own body.
        // Once true, the flag stays true, because this branch needs the shared placement.
        CreateShapes();
        return;
    }
    if (_ownBody && !state.SamePlacement(built)) {
        Pose2D pose = PoseOf(state);
        if (!std::isfinite(pose.x) || !std::isfinite(pose.y) || !std::isfinite(pose.angle)) {
            // Box2D would assert; rebuilding reports it once and leaves no shape.
            CreateShapes();
            return;
        }
        // Moves the fixtures without remaking them. The scale was found equal above, so
        // _builtScale needs no update.
        _ownBody->SetTransform(b2Vec2(pose.x, pose.y), pose.angle);
        _builtPosition = state.position;
        _builtRotation = state.rotation;
    }
    // Reached when the shapes were kept; the returns above leave the watch to CreateShapes. On a
    // rigidbody, a changed position or rotation alone ends here, and the shapes keep their place
    // relative to the body.
    WatchTransform();
}

Bounds2D Collider2D::bounds() const {
    Bounds2D result;
    // Without shapes the result is a box of zero size at the Transform's position, so the inverted
    // limits below never reach a caller.
    if (_fixtures.empty()) {
        Pose2D pose = ReadPose(const_cast<Collider2D*>(this)->transform());
        result.min = result.max = Vector2(pose.x, pose.y);
        return result;
    }
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    // Shapes are stored relative to _body whatever the placement, so this one transform serves all
    // three kinds.
    const b2Transform& xf = _body->GetTransform();
    auto include = [&](b2Vec2 p, float radius) {
        minX = std::min(minX, p.x - radius);
        minY = std::min(minY, p.y - radius);
        maxX = std::max(maxX, p.x + radius);
        maxY = std::max(maxY, p.y + radius);
    };
    for (b2Fixture* fixture : _fixtures) {
        const b2Shape* shape = fixture->GetShape();
        switch (shape->GetType()) {
        case b2Shape::e_circle: {
            auto* circle = static_cast<const b2CircleShape*>(shape);
            include(b2Mul(xf, circle->m_p), circle->m_radius);
            break;
        }
        case b2Shape::e_polygon: {
            // Box2D's skin (b2_polygonRadius) is not part of the designer's outline.
            auto* polygon = static_cast<const b2PolygonShape*>(shape);
            // A box with edge radius 0.1 at scale 1 is built with b2_polygonRadius + 0.1, so the
            // subtraction gives back 0.1.
            float radius = polygon->m_radius - b2_polygonRadius;
            for (int i = 0; i < polygon->m_count; ++i) {
                include(b2Mul(xf, polygon->m_vertices[i]), radius);
            }
            break;
        }
        case b2Shape::e_edge: {
            auto* edge = static_cast<const b2EdgeShape*>(shape);
            float radius = edge->m_radius - b2_polygonRadius;
            include(b2Mul(xf, edge->m_vertex1), radius);
            include(b2Mul(xf, edge->m_vertex2), radius);
            break;
        }
        default:
            break;
        }
    }
    result.min = Vector2(minX, minY);
    result.max = Vector2(maxX, maxY);
    return result;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    for (b2Fixture* fixture : _fixtures) {
        if (fixture->TestPoint(b2Vec2(point.x, point.y))) {
            return true;
        }
    }
    return false;
}

void Collider2D::SendCollision(Collider2D& other, const ContactSnapshot& snapshot, bool receiverIsSecond, bool enter) {
    // Turns the snapshot's values to the receiver's side: a normal of (1, 0) reaches the second
    // collider unchanged and the first as (-1, 0).
    float sign = receiverIsSecond ? 1.0f : -1.0f;
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = this;
    collision.rigidbody = other.attachedRigidbody();
    collision.otherRigidbody = attachedRigidbody();
    collision.gameObject = &other.gameObject();
    // An exit carries only the colliders, rigidbodies and object; its velocity and contacts keep
    // their defaults.
    if (enter) {
        // snapshot.relativeVelocity is second minus first; we want receiver minus other.
        collision.relativeVelocity = Vector2(sign * snapshot.relativeVelocity.x, sign * snapshot.relativeVelocity.y);
        collision.contactCount = snapshot.pointCount;
        for (int i = 0; i < snapshot.pointCount; ++i) {
            ContactPoint2D& contact = collision.contacts[i];
            contact.point = Vector2(snapshot.points[i].x, snapshot.points[i].y);
            contact.normal = Vector2(sign * snapshot.normal.x, sign * snapshot.normal.y);
            contact.separation = snapshot.separations[i];
            contact.relativeVelocity = collision.relativeVelocity;
            contact.collider = &other;
            contact.otherCollider = this;
        }
    }
    GameObject& own = gameObject();
    auto deliver = [&](Component& component) {
        if (enter) {
            component.OnCollisionEnter2D(collision);
        } else {
            component.OnCollisionExit2D(collision);
        }
    };
    ForEachComponent(own, deliver);
    Rigidbody2D* rigidbody = collision.otherRigidbody;
    // When the body sits on the collider's own object, its components have just been called, and a
    // second round would notify them twice.
    if (rigidbody && &rigidbody->gameObject() != &own) {
        ForEachComponent(rigidbody->gameObject(), deliver);
    }
}

// Works like SendCollision, own object first and then the body's, but hands over only the other
// collider, with no contact points or velocity.
void Collider2D::SendTrigger(Collider2D& other, bool enter) {
    GameObject& own = gameObject();
    auto deliver = [&](Component& component) {
        if (enter) {
            component.OnTriggerEnter2D(other);
        } else {
            component.OnTriggerExit2D(other);
        }
    };
    ForEachComponent(own, deliver);
    Rigidbody2D* rigidbody = attachedRigidbody();
    if (rigidbody && &rigidbody->gameObject() != &own) {
        ForEachComponent(rigidbody->gameObject(), deliver);
    }
}

Transform* Collision2D::transform() const {
    // SendCollision fills gameObject with the other collider's object, so a receiver gets the
    // other side's Transform, not its own.
    return gameObject ? &gameObject->transform() : nullptr;
}

} // namespace engine
