#pragma once
// What a collision notification carries. Built on the stack for each receiver and
// valid only during the call: keep a Ref, not the pointers, to hold on to a collider.
//
// Orientation: the receiver is "this" side. `collider` is the OTHER collider,
// `otherCollider` is the receiver's own. Every normal points from the other surface
// toward the receiver: a floor under the receiver gives (0, 1), a wall on its right
// (-1, 0), a ceiling above it (0, -1). `relativeVelocity` is the receiver's velocity
// minus the other's at the first contact point, taken as the contact began (before
// the solver reacted): a body falling onto a floor sees a downward vector.
// Exit notifications carry no contact points (contactCount 0).

#include "engine/base/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;            // world position, metres
    Vector2 normal;           // unit, from the other surface toward the receiver
    float separation = 0.0f;  // metres; negative while overlapping
    Vector2 relativeVelocity; // metres per second, receiver minus other
    Collider2D* collider = nullptr;      // the other
    Collider2D* otherCollider = nullptr; // the receiver's own
};

struct Collision2D {
    Collider2D* collider = nullptr;        // the other collider
    Collider2D* otherCollider = nullptr;   // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;      // the other's body; null for a collider without one
    Rigidbody2D* otherRigidbody = nullptr; // the receiver's body, or null
    GameObject* gameObject = nullptr;      // the other collider's object
    Vector2 relativeVelocity;
    int contactCount = 0;
    ContactPoint2D contacts[2];

    // Contact i in 0..contactCount-1; out of range gives the first slot (zeroed on exit).
    const ContactPoint2D& GetContact(int index) const {
        return contacts[(index >= 0 && index < contactCount) ? index : 0];
    }
    Transform* transform() const;
};

} // namespace engine
