/*
 * Ties a component's Transform to a Box2D body and carries poses both ways around a physics step.
 * SyncBeforeStep teleports the body if code moved the Transform and turns a requested move into a
 * velocity; SyncAfterStep writes the new pose back, and Interpolate blends the last two poses in
 * between. WriteTransform records the pose and change count it leaves behind, so
 * TakePoseFromTransform can tell these writes from moves by code. Settings and velocities are also
 * kept in fields, so they can be set before a body exists and CreateBody applies them.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TransformBridge.h"

#include <box2d/box2d.h>
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Angles are degrees in the public methods and radians in Box2D and the stored poses: 90 degrees
// becomes about 1.5708.
constexpr float kDegreesToRadians = b2_pi / 180.0f;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Box2D asserts on non-finite values; refuse them at the door with a message.
bool Refuse(const Component& component, const char* what) {
    // The constant true lets callers write `!Finite(v) && Refuse(...)`: the message appears for a
    // bad value alone, and the caller returns before it has changed anything.
    Log::Error("Rigidbody2D on '{}': {} is not a finite number; ignored", ObjectName(component), what);
    return true;
}
constexpr float kRadiansToDegrees = 180.0f / b2_pi;

// A value outside the enum falls to the default and gives a dynamic body.
b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}

} // namespace

Rigidbody2D::Rigidbody2D() = default;

// Copies the settings only. The body, collider list, move targets and pending velocities belong to
// the original; the copy makes its own body in Awake or OnEnable and is not yet watching a
// Transform.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      TransformWatcher(),
      _bodyType(other._bodyType),
      _mass(other._mass),
      _useAutoMass(other._useAutoMass),
      _gravityScale(other._gravityScale),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _freezeRotation(other._freezeRotation),
      _simulated(other._simulated),
      _interpolation(other._interpolation) {}

void Rigidbody2D::TransformChanged() {
    QueueSyncIfStatic();
}

// Bodies synced every step pick up changes by themselves, so only the others need queueing.
// Without a body there is nothing to sync.
void Rigidbody2D::QueueSyncIfStatic() {
    if (_body && !SyncedEveryStep()) {
        PhysicsWorld::Instance().QueueBodySync(this);
    }
}

Rigidbody2D::~Rigidbody2D() {
    // Normally OnDestroy already did this. Freed without it, the object may be half gone:
    // release the body but leave the colliders alone.
    DestroyBody(false);
}

void Rigidbody2D::Awake() {
    EnsureBody();
}

// Makes the body on first use. A destroyed component gets no new one, so the result can be null.
b2Body* Rigidbody2D::EnsureBody() {
    if (!_body && !IsDestroyed()) {
        CreateBody();
    }
    return _body;
}

void Rigidbody2D::CheckDesignerValues() {
    // Scene documents write the fields directly; keep Box2D away from values it cannot use.
    // `lowest` is the smallest usable value; `above` makes the bound exclusive.
    auto check = [this](float& value, const char* field, float fallback, float lowest, bool above) {
        // NaN and infinity fail isfinite. With `above` set, a mass of 0 fails 0 > 0 and becomes 1;
        // a drag of 0 passes 0 >= 0 and stays.
        bool usable = std::isfinite(value) && (above ? value > lowest : value >= lowest);
        if (!usable) {
            Log::Error("Rigidbody2D on '{}': field '{}' has the unusable value {}; using {}", ObjectName(*this), field,
                       value, fallback);
            value = fallback;
        }
    };
    // A bound of minus infinity lets through every finite gravity scale, negative ones included.
    const float anything = -std::numeric_limits<float>::infinity();
    check(_mass, "_mass", 1.0f, 0.0f, true);
    check(_gravityScale, "_gravityScale", 1.0f, anything, false);
    check(_drag, "_drag", 0.0f, 0.0f, false);
    check(_angularDrag, "_angularDrag", 0.05f, 0.0f, false);
    if (!Finite(_pendingVelocity)) {
        _pendingVelocity = Vector2(0.0f, 0.0f);
    }
    if (!std::isfinite(_pendingAngularVelocity)) {
        _pendingAngularVelocity = 0.0f;
    }
}

// Values are checked first because the definition below hands them straight to Box2D. Colliders
// are adopted last, once the body exists, is registered and has its pose recorded.
void Rigidbody2D::CreateBody() {
    CheckDesignerValues();
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SettleRetiredShapes();
    _transform = &transform();
    TransformState state = ReadState(*_transform);
    Pose2D pose = PoseOf(state);
    b2BodyDef def;
    def.type = ToBox2D(_bodyType);
    def.position.Set(pose.x, pose.y);
    def.angle = pose.angle;
    def.linearVelocity.Set(_pendingVelocity.x, _pendingVelocity.y);
    def.angularVelocity = _pendingAngularVelocity * kDegreesToRadians;
    def.linearDamping = _drag;
    def.angularDamping = _angularDrag;
    def.gravityScale = _gravityScale;
    def.fixedRotation = _freezeRotation;
    // Both switches must be on. A body made while the component is inactive starts disabled, and
    // OnEnable switches it on through ApplyEnabled.
    def.enabled = _active && _simulated;
    _body = world.World().CreateBody(&def);
    _registrationOrder = world.RegisterBody(this);
    // Recording the placement and count just read keeps the first sync from taking the starting
    // pose for a move by code.
    _transformPosition = state.position;
    _transformRotation = state.rotation;
    _transformChangeCount = _transform->changeCount();
    // Written, previous and current pose start equal, so interpolation does not sweep in from the
    // origin.
    _bodyX = _previousX = _currentX = pose.x;
    _bodyY = _previousY = _currentY = pose.y;
    _bodyAngle = _previousAngle = _currentAngle = pose.angle;
    UpdateMass();
    if (!SyncedEveryStep()) {
        _transform->Watch(*this);
    }
    // Colliders built before this body existed sit on static bodies: move them.
    world.AdoptCollidersOf(this);
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    _active = true;
    ApplyEnabled();
}

void Rigidbody2D::OnDisable() {
    _active = false;
    ApplyEnabled();
}

void Rigidbody2D::OnDestroy() {
    DestroyBody(true);
}

// Does nothing without a body, so the destructor can call it again after OnDestroy.
void Rigidbody2D::DestroyBody(bool rehomeColliders) {
    if (!_body) {
        return;
    }
    // The colliders lose their shapes with the body. Those that outlive it (only the body
    // was destroyed) move to a parent's body or to static bodies of their own.
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.SettleRetiredShapes();
    // A copy, because _colliders is cleared below while the last loop still needs the list, and so
    // that changes to the member cannot disturb the loops.
    std::vector<Collider2D*> colliders = _colliders;
    for (Collider2D* collider : colliders) {
        collider->DestroyShapes();
    }
    world.World().DestroyBody(_body);
    world.UnregisterBody(this);
    // Cleared before the colliders rebuild, so they cannot attach to the freed body.
    _body = nullptr;
    if (_transform) {
        _transform->Unwatch(*this);
    }
    _colliders.clear();
    for (Collider2D* collider : colliders) {
        if (rehomeColliders && !collider->IsDestroyed() && collider->isActiveAndEnabled()) {
            collider->Rebuild(true);
        }
    }
}

// Forgets the body without destroying or unregistering it, for when the world itself goes away.
// Settings stay, so EnsureBody can make a new body later.
void Rigidbody2D::DetachFromWorld() {
    _body = nullptr;
    _colliders.clear();
    syncQueued = false;
    if (_transform) {
        _transform->Unwatch(*this);
    }
}

// The body is in play when the component is active and simulated; OnEnable, OnDisable and
// SetSimulated each change one flag and come here. If the other flag already keeps it disabled,
// the states match and nothing happens.
void Rigidbody2D::ApplyEnabled() {
    if (!_body) {
        return;
    }
    bool enabled = _active && _simulated;
    if (_body->IsEnabled() == enabled) {
        return;
    }
    if (PhysicsWorld::Instance().World().IsLocked()) {
        Log::Error("Rigidbody2D: '{}' cannot be switched during a physics step", ObjectName(*this));
        return;
    }
    PhysicsWorld::Instance().SettleRetiredShapes();
    if (enabled) {
        TakePoseFromTransform(); // it may have been moved while the body was out of the world
    }
    // Box2D ends the body's contacts here (exit notifications follow at dispatch).
    _body->SetEnabled(enabled);
}

void Rigidbody2D::AttachCollider(Collider2D* collider) {
    // Attaching twice keeps one entry, so DetachCollider's single erase is enough.
    if (std::find(_colliders.begin(), _colliders.end(), collider) == _colliders.end()) {
        _colliders.push_back(collider);
    }
}

void Rigidbody2D::DetachCollider(Collider2D* collider) {
    auto it = std::find(_colliders.begin(), _colliders.end(), collider);
    if (it != _colliders.end()) {
        _colliders.erase(it);
    }
}

void Rigidbody2D::UpdateMass() {
    if (!_body || _body->GetType() != b2_dynamicBody) {
        return;
    }
    // Drops an earlier mass override first, so that GetMassData reports what the shapes themselves
    // weigh.
    _body->ResetMassData();
    if (_useAutoMass) {
        return;
    }
    b2MassData data;
    _body->GetMassData(&data);
    if (data.mass > 0.0f) {
        // Keep the shape's centre and inertia distribution, scaled to the chosen mass.
        float scale = _mass / data.mass;
        // Shapes weighing 4 with inertia 6 and a chosen mass of 2 give scale 0.5 and inertia 3.
        data.I *= scale;
        data.mass = _mass;
    } else {
        // No mass from shapes means nothing to scale. The body takes the chosen mass at its
        // origin, and with zero inertia torque does not turn it.
        data.mass = _mass;
        data.center.SetZero();
        data.I = 0.0f;
    }
    _body->SetMassData(&data);
}

// ---- properties -------------------------------------------------------------

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _bodyType) {
        return;
    }
    if (_body) {
        if (PhysicsWorld::Instance().World().IsLocked()) {
            Log::Error("Rigidbody2D: '{}' cannot change type during a physics step", ObjectName(*this));
            return;
        }
        PhysicsWorld::Instance().SettleRetiredShapes();
        _body->SetType(ToBox2D(type));
        // SetType recomputes the mass from the shapes, which would lose a chosen mass. UpdateMass
        // asks the body for its type, so it may run before _bodyType changes.
        UpdateMass();
        _body->SetAwake(true);
        // Must be read before _bodyType is overwritten: the world needs to know how the body was
        // synced under its old type.
        bool wasSyncedEveryStep = SyncedEveryStep();
        _bodyType = type;
        PhysicsWorld::Instance().BodyTypeChanged(this, wasSyncedEveryStep);
        // A body that became static is synced once more, so its poses before and after a step
        // agree as they always do for a body that stands still.
        QueueSyncIfStatic();
    } else {
        _bodyType = type;
    }
}

// For a dynamic body this is Box2D's mass, which under auto mass comes from the shapes and can
// differ from _mass.
float Rigidbody2D::mass() const {
    if (_body && _body->GetType() == b2_dynamicBody) {
        return _body->GetMass();
    }
    return _mass;
}

void Rigidbody2D::SetMass(float kilograms) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(kilograms > 0.0f)) {
        Log::Warning("Rigidbody2D: mass {} of '{}' must be above 0; kept {}", kilograms, ObjectName(*this), _mass);
        return;
    }
    _mass = kilograms;
    UpdateMass();
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    _useAutoMass = automatic;
    UpdateMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale) && Refuse(*this, "the gravity scale")) {
        return;
    }
    _gravityScale = scale;
    if (_body) {
        _body->SetGravityScale(scale);
        // A sleeping body is not simulated and would ignore the new gravity until something else
        // woke it.
        _body->SetAwake(true);
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (_body) {
        const b2Vec2& v = _body->GetLinearVelocity();
        return Vector2(v.x, v.y);
    }
    return _pendingVelocity;
}

void Rigidbody2D::SetVelocity(Vector2 metresPerSecond) {
    if (!Finite(metresPerSecond) && Refuse(*this, "the velocity")) {
        return;
    }
    // Kept even when a body exists: a body created later starts with the last velocity set here.
    _pendingVelocity = metresPerSecond;
    if (_body) {
        _body->SetLinearVelocity(b2Vec2(metresPerSecond.x, metresPerSecond.y));
        // Setting zero does not wake a sleeping body, which is already at rest.
        if (metresPerSecond.x != 0.0f || metresPerSecond.y != 0.0f) {
            _body->SetAwake(true);
        }
    }
}

float Rigidbody2D::angularVelocity() const {
    if (_body) {
        return _body->GetAngularVelocity() * kRadiansToDegrees;
    }
    return _pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) && Refuse(*this, "the angular velocity")) {
        return;
    }
    _pendingAngularVelocity = degreesPerSecond;
    if (_body) {
        _body->SetAngularVelocity(degreesPerSecond * kDegreesToRadians);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    // The argument order matters: std::max(0.0f, NaN) returns its first argument, so NaN becomes 0
    // just as negative drag does.
    _drag = std::max(0.0f, drag);
    if (_body) {
        _body->SetLinearDamping(_drag);
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.0f, drag);
    if (_body) {
        _body->SetAngularDamping(_angularDrag);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (_body) {
        _body->SetFixedRotation(freeze);
        // Changing the flag makes Box2D recompute the mass from the shapes, so a chosen mass has
        // to be applied again.
        UpdateMass();
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _simulated = simulated;
    ApplyEnabled();
}

void Rigidbody2D::SetInterpolation(RigidbodyInterpolation2D mode) {
    if (_body && mode != _interpolation) {
        PhysicsWorld::Instance().InterpolationChanged(this, mode == RigidbodyInterpolation2D::Interpolate);
    }
    _interpolation = mode;
    // Collapses the blend, so Interpolate yields the current pose at any alpha until the next
    // step.
    _previousX = _currentX;
    _previousY = _currentY;
    _previousAngle = _currentAngle;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force) && Refuse(*this, "the force")) {
        return;
    }
    if (!_body) {
        return;
    }
    // An impulse changes the velocity at once, a force acts over the next step. On a 2 kg body, an
    // impulse of 4 adds 2 m/s; a force of 4 over a 0.02 s step adds 0.04 m/s. Without a body both
    // are dropped, not stored.
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    } else {
        _body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!std::isfinite(torque) && Refuse(*this, "the torque")) {
        return;
    }
    if (!_body) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        _body->ApplyAngularImpulse(torque, true);
    } else {
        _body->ApplyTorque(torque, true);
    }
}

// Only stores the target; SyncBeforeStep acts on it. A second call before the step replaces the
// first, and SetPosition cancels it.
void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Finite(position) && Refuse(*this, "the target position")) {
        return;
    }
    _hasMoveTarget = true;
    _moveTargetX = position.x;
    _moveTargetY = position.y;
    QueueSyncIfStatic();
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees) && Refuse(*this, "the target rotation")) {
        return;
    }
    _hasRotationTarget = true;
    _rotationTarget = degrees * kDegreesToRadians;
    QueueSyncIfStatic();
}

// The body's physical position, which can differ from the Transform while that shows an
// interpolated pose.
Vector2 Rigidbody2D::position() const {
    if (_body) {
        const b2Vec2& p = _body->GetPosition();
        return Vector2(p.x, p.y);
    }
    Pose2D pose = ReadPose(const_cast<Rigidbody2D*>(this)->transform());
    return Vector2(pose.x, pose.y);
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!Finite(position) && Refuse(*this, "the position")) {
        return;
    }
    // A teleport overrides a pending move; otherwise the next step would drag the body off to the
    // old target.
    _hasMoveTarget = false;
    if (_body) {
        PhysicsWorld::Instance().SettleRetiredShapes();
        _body->SetTransform(b2Vec2(position.x, position.y), _body->GetAngle());
        _body->SetAwake(true);
    }
    WriteTransform(position.x, position.y, _body ? _body->GetAngle() : ReadPose(transform()).angle);
    // Both ends of the blend move too, so the jump is not smoothed over the following frames.
    _previousX = _currentX = position.x;
    _previousY = _currentY = position.y;
}

float Rigidbody2D::rotation() const {
    if (_body) {
        return _body->GetAngle() * kRadiansToDegrees;
    }
    return ReadPose(const_cast<Rigidbody2D*>(this)->transform()).angle * kRadiansToDegrees;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees) && Refuse(*this, "the rotation")) {
        return;
    }
    _hasRotationTarget = false;
    float angle = degrees * kDegreesToRadians;
    if (_body) {
        PhysicsWorld::Instance().SettleRetiredShapes();
        _body->SetTransform(_body->GetPosition(), angle);
        _body->SetAwake(true);
    }
    // Without a body the position comes from the Transform, so turning leaves the place unchanged.
    Pose2D pose = ReadPose(transform());
    WriteTransform(_body ? _body->GetPosition().x : pose.x, _body ? _body->GetPosition().y : pose.y, angle);
    _previousAngle = _currentAngle = angle;
}

void Rigidbody2D::Sleep() {
    if (_body) {
        // Box2D also zeroes the velocities and pending forces of a body put to sleep.
        _body->SetAwake(false);
    }
}

void Rigidbody2D::WakeUp() {
    if (_body) {
        _body->SetAwake(true);
    }
}

bool Rigidbody2D::IsAwake() const {
    return _body && _body->IsAwake();
}

// ---- step sync --------------------------------------------------------------

void Rigidbody2D::WriteTransform(float x, float y, float angle) {
    Transform& own = transform();
    // The last argument says whether the angle changed, so this call must come before _bodyAngle
    // is overwritten.
    WritePose(own, x, y, angle, angle != _bodyAngle);
    _bodyX = x;
    _bodyY = y;
    _bodyAngle = angle;
    // Read back after writing, so that the next TakePoseFromTransform finds a matching count and
    // does not teleport the body to a pose written here, an interpolated one for example.
    _transformPosition = own.position();
    _transformRotation = own.rotation();
    _transformChangeCount = own.changeCount();
}

void Rigidbody2D::TakePoseFromTransform() {
    // Untouched since the last sync (static scenery, and most bodies most steps): nothing to read.
    if (_transform->changeCount() == _transformChangeCount) {
        return;
    }
    TransformState state = ReadState(*_transform);
    // The current scale is put on both sides, so a change of scale alone is no move. Storing the
    // new count lets the next sync leave at the first test.
    if (state.SamePlacement(TransformState{_transformPosition, _transformRotation, state.scale})) {
        _transformChangeCount = _transform->changeCount();
        return;
    }
    // Moved by code: teleport the body there, with no interpolation across the jump.
    Pose2D pose = PoseOf(state);
    if (!std::isfinite(pose.x) || !std::isfinite(pose.y) || !std::isfinite(pose.angle)) {
        // Logged once per bad spell; the flag clears when a finite pose is taken. The count is not
        // stored here, so the Transform is read again at the next sync.
        if (!_reportedBadTransform) {
            _reportedBadTransform = true;
            Log::Error("Rigidbody2D on '{}': the Transform was moved to a non-finite place; the body stays where it was",
                       ObjectName(*this));
        }
        return;
    }
    _reportedBadTransform = false;
    _body->SetTransform(b2Vec2(pose.x, pose.y), pose.angle);
    _body->SetAwake(true);
    _transformPosition = state.position;
    _transformRotation = state.rotation;
    _transformChangeCount = _transform->changeCount();
    _bodyX = _previousX = _currentX = pose.x;
    _bodyY = _previousY = _currentY = pose.y;
    _bodyAngle = _previousAngle = _currentAngle = pose.angle;
}

void Rigidbody2D::SyncBeforeStep(float dt) {
    if (!_body) {
        return;
    }
    TakePoseFromTransform();
    // A non-finite velocity (a division by zero in game code) would trip Box2D's asserts.
    const b2Vec2& v = _body->GetLinearVelocity();
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(_body->GetAngularVelocity())) {
        Log::Error("Rigidbody2D on '{}': its velocity became non-finite; stopped it", ObjectName(*this));
        _body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        _body->SetAngularVelocity(0.0f);
    }
    const b2Vec2 at = _body->GetPosition();
    // Taken after any teleport and before the step: this is where interpolation starts.
    _previousX = at.x;
    _previousY = at.y;
    _previousAngle = _body->GetAngle();
    if (_hasMoveTarget && dt > 0.0f) {
        _hasMoveTarget = false;
        // The velocity that covers the distance in one step: from x = 2 to 3 with dt = 0.02 it is
        // 50 m/s. Moving by velocity lets the body meet contacts on its way, unlike SetPosition.
        _body->SetLinearVelocity(b2Vec2((_moveTargetX - at.x) / dt, (_moveTargetY - at.y) / dt));
        _body->SetAwake(true);
        _zeroVelocityAfterStep = true;
    }
    if (_hasRotationTarget && dt > 0.0f) {
        _hasRotationTarget = false;
        _body->SetAngularVelocity((_rotationTarget - _body->GetAngle()) / dt);
        _body->SetAwake(true);
        _zeroAngularAfterStep = true;
    }
    if (!SyncedEveryStep()) {
        _transform->Watch(*this); // the next change of its Transform queues it again
    }
}

void Rigidbody2D::SyncAfterStep() {
    if (!_body) {
        return;
    }
    if (_zeroVelocityAfterStep) {
        _zeroVelocityAfterStep = false;
        // The velocity was meant for that one step, so it is cleared, unless another target has
        // arrived and the next step will set a new one.
        if (!_hasMoveTarget) {
            _body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        }
    }
    if (_zeroAngularAfterStep) {
        _zeroAngularAfterStep = false;
        if (!_hasRotationTarget) {
            _body->SetAngularVelocity(0.0f);
        }
    }
    const b2Vec2& p = _body->GetPosition();
    float angle = _body->GetAngle();
    _currentX = p.x;
    _currentY = p.y;
    _currentAngle = angle;
    // _bodyX, _bodyY and _bodyAngle hold what the Transform was last given. After an interpolated
    // frame that is a blend, so the true pose is written back here even if the body stood still.
    if (p.x != _bodyX || p.y != _bodyY || angle != _bodyAngle) {
        WriteTransform(p.x, p.y, angle);
    }
}

void Rigidbody2D::Interpolate(float alpha) {
    if (!_body || _interpolation != RigidbodyInterpolation2D::Interpolate || !_body->IsEnabled()) {
        return;
    }
    // Clamping keeps the result between the two poses. From 1 to 2 at alpha 0.25, x is 1.25.
    // Angles blend as plain numbers, without wrapping at a full turn.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    float x = _previousX + (_currentX - _previousX) * alpha;
    float y = _previousY + (_currentY - _previousY) * alpha;
    float angle = _previousAngle + (_currentAngle - _previousAngle) * alpha;
    if (x != _bodyX || y != _bodyY || angle != _bodyAngle) {
        WriteTransform(x, y, angle);
    }
}

} // namespace engine
