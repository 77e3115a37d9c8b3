#pragma once
// Rigidbody2D: puts its object (and the colliders on it and its children) under 2D
// physics. Units: metres, seconds, kilograms; angles in degrees at this interface.
//
//   bodyType / SetBodyType            Dynamic (forces, gravity, contacts), Kinematic (moved
//                                     by velocity or MovePosition only), Static
//   mass / SetMass                    kg (default 1); useAutoMass = true takes density x area
//   gravityScale / SetGravityScale    multiplier of the world gravity (default 1)
//   velocity / SetVelocity            linear velocity, m/s (linearVelocity is the same)
//   angularVelocity / SetAngularVelocity   deg/s
//   drag / angularDrag                linear and angular damping, 1/s (0 and 0.05)
//   freezeRotation / SetFreezeRotation     no turning (Box2D fixed rotation)
//   simulated / SetSimulated          false: the body is frozen in place, keeps its velocity
//                                     for later, and touches nothing (touching pairs exit)
//   interpolation / SetInterpolation  Interpolate: the Transform shows the pose blended
//                                     between the last two steps by the frame's leftover
//                                     time (PhysicsSystem calls Interpolate each frame)
//   AddForce(f, Force)                N, applied over the next step only
//   AddForce(f, Impulse)              N s, changes the velocity at once
//   AddTorque(t, mode)                N m (or N m s)
//   MovePosition(p) / MoveRotation(a) kinematic move: at the next step the body gets the
//                                     velocity that lands it exactly there, zeroed after
//   position / SetPosition            m; SetPosition teleports (Transform follows at once)
//   rotation / SetRotation            degrees
//   Sleep / WakeUp / IsAwake
//
// Poses flow both ways: after each step the body writes its pose to the Transform
// (x, y and the z angle; z position and the other angles are kept); before each step
// a Transform moved by code is pushed into the body (a dirty check against what the
// body last wrote).

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Transform.h"

#include <vector>

class b2Body;

namespace engine {

class Collider2D;
template <class T>
class TypeInfo;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1 };

class Rigidbody2D : public Component, private TransformWatcher {
public:
    Rigidbody2D();
    // Instantiate: the same settings, no Box2D body, at rest.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }

    float mass() const;
    void SetMass(float kilograms);
    bool useAutoMass() const { return _useAutoMass; }
    void SetUseAutoMass(bool automatic);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);

    Vector2 velocity() const;
    void SetVelocity(Vector2 metresPerSecond);
    Vector2 linearVelocity() const { return velocity(); }
    void SetLinearVelocity(Vector2 metresPerSecond) { SetVelocity(metresPerSecond); }
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    bool simulated() const { return _simulated; }
    void SetSimulated(bool simulated);
    RigidbodyInterpolation2D interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation2D mode);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsAwake() const;

    // Scene data: the designer fields (see docs/physics.md).
    static void Describe(TypeInfo<Rigidbody2D>& t);

    // Engine side.
    // Static bodies are synced only in steps after their Transform changed or a move was asked
    // for (PhysicsWorld::QueueBodySync); the others in every step.
    bool SyncedEveryStep() const { return _bodyType != RigidbodyType2D::Static; }
    uint64_t RegistrationOrder() const { return _registrationOrder; }
    bool syncQueued = false;   // PhysicsWorld keeps it
    size_t registryIndex = 0;  // place in PhysicsWorld's list of bodies (it keeps it)
    b2Body* Body() const { return _body; }
    b2Body* EnsureBody();
    void SyncBeforeStep(float dt);
    void SyncAfterStep();
    // Blend the Transform between the previous and the current step: alpha 0..1.
    void Interpolate(float alpha);
    void DetachFromWorld();
    void AttachCollider(Collider2D* collider);
    void DetachCollider(Collider2D* collider);
    // Reapplies the chosen mass after fixtures were added or removed.
    void UpdateMass();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateBody();
    void DestroyBody(bool rehomeColliders);
    void CheckDesignerValues();
    void ApplyEnabled();
    void WriteTransform(float x, float y, float angle);
    void TakePoseFromTransform();
    void TransformChanged() override;
    void QueueSyncIfStatic();

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _mass = 1.0f;
    bool _useAutoMass = false;
    float _gravityScale = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _freezeRotation = false;
    bool _simulated = true;
    bool _active = false; // between OnEnable and OnDisable
    RigidbodyInterpolation2D _interpolation = RigidbodyInterpolation2D::None;
    // Velocity kept while no body exists yet (set before Awake).
    Vector2 _pendingVelocity;
    float _pendingAngularVelocity = 0.0f;

    b2Body* _body = nullptr;
    std::vector<Collider2D*> _colliders;
    uint64_t _registrationOrder = 0;

    bool _reportedBadTransform = false;
    bool _hasMoveTarget = false;
    float _moveTargetX = 0.0f, _moveTargetY = 0.0f;
    bool _hasRotationTarget = false;
    float _rotationTarget = 0.0f; // radians
    bool _zeroVelocityAfterStep = false;
    bool _zeroAngularAfterStep = false;

    // Dirty checks: the Transform's pose as it read back after the last sync, and the
    // body's pose at that sync. They differ by the Transform's own rounding and by
    // angle wrapping, which is why both are kept.
    Transform* _transform = nullptr; // cached when the body is made
    Vector3 _transformPosition;
    Quaternion _transformRotation = Quaternion::Identity();
    // Transform::changeCount() when those two were read: while it stands still the Transform
    // has not moved, and the per-step check reads nothing (~0: never read).
    uint32_t _transformChangeCount = ~0u;
    float _bodyX = 0.0f, _bodyY = 0.0f, _bodyAngle = 0.0f;
    // Pose before and after the last step, for interpolation.
    float _previousX = 0.0f, _previousY = 0.0f, _previousAngle = 0.0f;
    float _currentX = 0.0f, _currentY = 0.0f, _currentAngle = 0.0f;
};

} // namespace engine
