/*
 * Builds small physics scenes and records what their objects hear. A test places objects with the
 * builder functions, adds a ContactLog to those it wants to listen to, and advances the world with
 * Steps. Notifications raised during a step are appended to the log in order of arrival, and the
 * test then counts or inspects them. Entries hold raw pointers next to copied names and ids, so
 * once an object may have been destroyed only the copies can be read.
 */
#pragma once
// Small scene builders and a contact recorder for the physics tests.

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessEngine.h"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Fifty steps make one second, so a body at speed 5 moves 0.1 per step.
constexpr float kStep = 0.02f;

// Drives the physics directly rather than through engine frames, so work done at the end of a
// frame, such as a deferred Destroy, needs HeadlessEngine::Step instead.
inline void Steps(int count) {
    for (int i = 0; i < count; ++i) {
        Physics2D::Simulate(kStep);
    }
}

// Records every contact and trigger notification its object receives.
class ContactLog : public Behaviour {
public:
    enum Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Entry {
        Kind kind = CollisionEnter;
        // May dangle after the other collider is destroyed; use otherId to identify it then.
        Collider2D* other = nullptr;
        Collider2D* own = nullptr;
        GameObject* otherObject = nullptr;
        std::string otherName;
        Vector2 normal;
        Vector2 point;
        Vector2 relativeVelocity;
        int contactCount = 0;
        uint32_t otherId = 0; // stays meaningful after the other collider is gone
    };
    // Grows during steps, which can invalidate references and pointers to earlier entries.
    std::vector<Entry> entries;
    std::function<void(const Collision2D&)> onCollisionEnter;
    std::function<void(Collider2D&)> onTriggerEnter;

    void OnCollisionEnter2D(const Collision2D& c) override {
        // Recorded before the hook runs, because the hook may destroy the other object and c could
        // no longer be read.
        Record(CollisionEnter, c);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Record(CollisionExit, c); }
    void OnTriggerEnter2D(Collider2D& other) override {
        entries.push_back(Make(TriggerEnter, &other));
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        entries.push_back(Make(TriggerExit, &other));
    }

    int Count(Kind kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind ? 1 : 0;
        return n;
    }
    // Returns null when nothing of that kind was heard. The pointer leads into entries, so use it
    // before the next step.
    const Entry* First(Kind kind) const {
        for (const Entry& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }

private:
    // A trigger notification carries only the other collider, so own, normal, point and
    // contactCount keep their defaults.
    static Entry Make(Kind kind, Collider2D* other) {
        Entry e;
        e.kind = kind;
        e.other = other;
        e.otherObject = &other->gameObject();
        e.otherName = other->gameObject().name;
        e.otherId = other->Id();
        return e;
    }
    void Record(Kind kind, const Collision2D& c) {
        Entry e;
        e.kind = kind;
        // In Collision2D, collider is the other side and otherCollider is the receiver's own.
        e.other = c.collider;
        e.own = c.otherCollider;
        e.otherObject = c.gameObject;
        // Missing pointers become an empty name and id 0 instead of a crash.
        e.otherName = c.gameObject ? c.gameObject->name : "";
        e.otherId = c.collider ? c.collider->Id() : 0;
        e.contactCount = c.contactCount;
        e.relativeVelocity = c.relativeVelocity;
        // Exits come with no contact points, so index 0 is read only if it exists. Further points
        // are not kept.
        if (c.contactCount > 0) {
            e.normal = c.GetContact(0).normal;
            e.point = c.GetContact(0).point;
        }
        entries.push_back(e);
    }
};

inline GameObject* Place(const std::string& name, Vector2 position, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    // The layer and position are set before the callers add any collider or body.
    go->layer = layer;
    go->transform().SetPosition(Vector3(position.x, position.y, 0.0f));
    return go;
}

// A static box (collider only, no body).
inline BoxCollider2D* StaticBox(const std::string& name, Vector2 position, Vector2 size, int layer = 0) {
    GameObject* go = Place(name, position, layer);
    BoxCollider2D* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
}

// A body with a circle collider; gravity scale 0 unless given.
inline Rigidbody2D* Ball(const std::string& name, Vector2 position, float radius = 0.25f, float gravityScale = 0.0f,
                         int layer = 0, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject* go = Place(name, position, layer);
    Rigidbody2D* body = go->AddComponent<Rigidbody2D>();
    body->SetBodyType(type);
    body->SetGravityScale(gravityScale);
    CircleCollider2D* circle = go->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    return body;
}

// Drops z, which the 2D tests don't use.
inline Vector2 Position2(const GameObject& go) {
    Vector3 p = go.transform().position();
    return Vector2(p.x, p.y);
}

} // namespace physics_test
