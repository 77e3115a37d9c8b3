#pragma once
// The few places where engine/physics reads and writes the scene: Transform poses,
// parents, components on an object. Internal to engine/physics.

#include "engine/base/GameObject.h"
#include "engine/base/Math.h"

#include <string>

namespace engine {

class Rigidbody2D;

struct Pose2D {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f; // radians about z
};

Pose2D ReadPose(const Transform& transform);

// The raw world placement, for dirty checks: comparing it costs no trigonometry.
struct TransformState {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool SamePlacement(const TransformState& o) const {
        return position.x == o.position.x && position.y == o.position.y && rotation.x == o.rotation.x &&
               rotation.y == o.rotation.y && rotation.z == o.rotation.z && rotation.w == o.rotation.w;
    }
    bool SameScale(const TransformState& o) const { return scale.x == o.scale.x && scale.y == o.scale.y; }
};
TransformState ReadState(const Transform& transform);
Pose2D PoseOf(const TransformState& state);
// Writes x, y (z kept) and, when writeAngle, the z angle (the other angles kept).
void WritePose(Transform& transform, float x, float y, float angle, bool writeAngle);

// The Rigidbody2D on the object or its nearest parent, or null; one being destroyed is skipped.
Rigidbody2D* FindRigidbodyInParents(const GameObject& object);

inline int LayerOf(const GameObject& object) {
    return object.layer;
}

inline const std::string& ObjectName(const Component& component) {
    return component.gameObject().name;
}

// Calls f(Component&) for every awake component on the object, in order. Inactive
// objects included: the exit of a collider switched off by deactivation lets its own
// components forget the contact. Reads the count each time round, so a callback that
// adds components is safe.
template <class F>
void ForEachComponent(GameObject& object, F&& f) {
    for (int i = 0; i < object.componentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (component && component->awakeCalled()) {
            f(*component);
        }
    }
}

} // namespace engine
