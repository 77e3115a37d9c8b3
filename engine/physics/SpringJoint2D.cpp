/*
 * Ties two Box2D bodies together with a distance joint that acts as a damped spring, or as a rigid
 * rod at zero frequency. The settings live in the component, and the joint is built from them on
 * enable and thrown away on disable. Setters store their value first and then have a live joint
 * rebuilt, so the settings and the joint stay in step. Building and removing are refused with a
 * logged error while the Box2D world is locked in a step.
 */
#include "engine/physics/SpringJoint2D.h"

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TransformBridge.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>

namespace engine {

// The base and the settings are copied, but _joint keeps its null default, so two components never
// own one joint.
SpringJoint2D::SpringJoint2D(const SpringJoint2D& other)
    : Behaviour(other),
      _anchor(other._anchor),
      _connectedAnchor(other._connectedAnchor),
      _connectedBody(other._connectedBody),
      _distance(other._distance),
      _autoConfigureDistance(other._autoConfigureDistance),
      _frequency(other._frequency),
      _dampingRatio(other._dampingRatio),
      _enableCollision(other._enableCollision) {}

SpringJoint2D::~SpringJoint2D() {
    DestroyJoint();
}

void SpringJoint2D::SetAnchor(Vector2 anchor) {
    _anchor = anchor;
    Rebuild();
}

void SpringJoint2D::SetConnectedAnchor(Vector2 anchor) {
    _connectedAnchor = anchor;
    Rebuild();
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
    _connectedBody = body;
    Rebuild();
}

void SpringJoint2D::SetDistance(float metres) {
    // Negative lengths become 0. The flag below must be cleared before Rebuild, or CreateJoint
    // would measure the anchors and overwrite this value.
    _distance = std::max(0.0f, metres);
    _autoConfigureDistance = false;
    Rebuild();
}

void SpringJoint2D::SetAutoConfigureDistance(bool automatic) {
    // Switching this off keeps the length last measured, since CreateJoint stores it in _distance.
    _autoConfigureDistance = automatic;
    Rebuild();
}

void SpringJoint2D::SetFrequency(float hertz) {
    _frequency = std::max(0.0f, hertz);
    Rebuild();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    _dampingRatio = std::max(0.0f, ratio);
    Rebuild();
}

void SpringJoint2D::SetEnableCollision(bool collide) {
    _enableCollision = collide;
    Rebuild();
}

// Prefers the body's pose, because an interpolated Transform can lag behind it. Without a body the
// Transform's position and angle are used, without scale: anchor (1, 0) at pose (2, 3) turned 90
// degrees gives (2, 4).
Vector2 SpringJoint2D::WorldAnchor() const {
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (own && own->Body()) {
        b2Vec2 p = own->Body()->GetWorldPoint(b2Vec2(_anchor.x, _anchor.y));
        return Vector2(p.x, p.y);
    }
    Pose2D pose = ReadPose(transform());
    b2Vec2 p = b2Mul(b2Transform(b2Vec2(pose.x, pose.y), b2Rot(pose.angle)), b2Vec2(_anchor.x, _anchor.y));
    return Vector2(p.x, p.y);
}

Vector2 SpringJoint2D::WorldConnectedAnchor() const {
    Rigidbody2D* connected = _connectedBody.Get();
    if (connected && connected->Body()) {
        b2Vec2 p = connected->Body()->GetWorldPoint(b2Vec2(_connectedAnchor.x, _connectedAnchor.y));
        return Vector2(p.x, p.y);
    }
    return _connectedAnchor;
}

void SpringJoint2D::OnEnable() {
    CreateJoint();
}

void SpringJoint2D::OnDisable() {
    DestroyJoint();
}

void SpringJoint2D::OnDestroy() {
    DestroyJoint();
}

// Without a joint this does nothing, so setters called before OnEnable only store values.
void SpringJoint2D::Rebuild() {
    if (_joint) {
        CreateJoint();
    }
}

void SpringJoint2D::CreateJoint() {
    // The old joint goes first, so an exit below for a missing body or a self connection leaves
    // none.
    DestroyJoint();
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own) {
        Log::Error("SpringJoint2D on '{}' needs a Rigidbody2D on the same object", ObjectName(*this));
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    if (world.World().IsLocked()) {
        Log::Error("SpringJoint2D on '{}' cannot be made during a physics step", ObjectName(*this));
        return;
    }
    b2Body* bodyA = own->EnsureBody();
    Rigidbody2D* connected = _connectedBody.Get();
    b2Body* bodyB = connected ? connected->EnsureBody() : world.GroundBody();
    if (!bodyA || !bodyB) {
        return; // a body that is being destroyed takes its joints with it
    }
    if (bodyA == bodyB) {
        Log::Error("SpringJoint2D on '{}' is connected to its own body", ObjectName(*this));
        return;
    }
    b2DistanceJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA.Set(_anchor.x, _anchor.y);
    def.localAnchorB.Set(_connectedAnchor.x, _connectedAnchor.y);
    def.collideConnected = _enableCollision;
    if (_autoConfigureDistance) {
        b2Vec2 a = bodyA->GetWorldPoint(def.localAnchorA);
        b2Vec2 b = bodyB->GetWorldPoint(def.localAnchorB);
        // Measured again at every rebuild while automatic: anchors at (0, 0) and (3, 4) give a
        // rest length of 5.
        _distance = b2Distance(a, b);
    }
    def.length = _distance;
    if (_frequency > 0.0f) {
        // Free to stretch and compress; the spring does the work.
        def.minLength = 0.0f;
        def.maxLength = FLT_MAX;
        // Stiffness depends on the bodies' masses at this moment: two 1 kg bodies at 1 Hz act as
        // 0.5 kg, giving about 19.7 N/m.
        b2LinearStiffness(def.stiffness, def.damping, _frequency, _dampingRatio, bodyA, bodyB);
    } else {
        // Equal limits leave no play, and stiffness and damping stay at their zero defaults.
        def.minLength = def.maxLength = _distance;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _joint = world.World().CreateJoint(&def);
}

void SpringJoint2D::DestroyJoint() {
    // Makes repeated calls harmless, as when OnDisable, OnDestroy and the destructor follow each
    // other, or after ForgetJoint.
    if (!_joint) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    if (world.World().IsLocked()) {
        Log::Error("SpringJoint2D on '{}' cannot be removed during a physics step", ObjectName(*this));
        return;
    }
    world.World().DestroyJoint(_joint);
    _joint = nullptr;
}

} // namespace engine
