/*
 * Converts between the scene's 3D transforms and the flat pose (x, y, radians about z) that
 * physics works with, and finds the body an object belongs to. ReadPose goes straight to a pose,
 * while ReadState copies raw values that PoseOf can turn into the same pose later. WritePose goes
 * the other way and keeps what a 2D pose cannot express.
 */
#include "engine/physics/TransformBridge.h"

#include "engine/base/Transform.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace engine {

namespace {

float ZAngle(const Quaternion& q) {
    // Pure turns about z (the common case) avoid the general Euler decomposition.
    if (q.x == 0.0f && q.y == 0.0f) {
        // With x and y zero, z and w hold the sine and cosine of half the angle: z = w = 0.7071
        // gives atan2 = pi/4, doubled to pi/2. The result is not wrapped: z = w = -0.7071 is the
        // same turn but gives -3pi/2.
        return 2.0f * std::atan2(q.z, q.w);
    }
    return q.eulerAngles().z * Mathf::kDeg2Rad;
}

} // namespace

Pose2D ReadPose(const Transform& transform) {
    Vector3 position = transform.position();
    Pose2D pose;
    pose.x = position.x;
    pose.y = position.y;
    pose.angle = ZAngle(transform.rotation());
    return pose;
}

TransformState ReadState(const Transform& transform) {
    TransformState state;
    state.position = transform.position();
    state.rotation = transform.rotation();
    state.scale = transform.lossyScale();
    return state;
}

Pose2D PoseOf(const TransformState& state) {
    Pose2D pose;
    pose.x = state.position.x;
    pose.y = state.position.y;
    pose.angle = ZAngle(state.rotation);
    return pose;
}

void WritePose(Transform& transform, float x, float y, float angle, bool writeAngle) {
    Vector3 position = transform.position();
    position.x = x;
    position.y = y;
    if (!writeAngle) {
        transform.SetPosition(position);
        return;
    }
    Quaternion current = transform.rotation();
    float degrees = angle * Mathf::kRad2Deg;
    Quaternion rotation;
    // The same exact test as in ZAngle: a pure z turn is rebuilt without reading Euler angles.
    if (current.x == 0.0f && current.y == 0.0f) {
        rotation = Quaternion::AngleAxis(degrees, Vector3::forward());
    } else {
        Vector3 euler = current.eulerAngles();
        rotation = Quaternion::Euler(euler.x, euler.y, degrees);
    }
    transform.SetPositionAndRotation(position, rotation);
}

Rigidbody2D* FindRigidbodyInParents(const GameObject& object) {
    // Like GetComponentInParent, but a body whose destruction is under way does not count.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& owner = t->gameObject();
        for (int i = 0; i < owner.componentCount(); ++i) {
            auto* body = dynamic_cast<Rigidbody2D*>(owner.GetComponentAt(i));
            // A destroyed body does not end the search: later components, then the parents, are
            // still tried.
            if (body && !body->IsDestroyed()) {
                return body;
            }
        }
    }
    return nullptr;
}

} // namespace engine
