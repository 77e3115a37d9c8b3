// Scene-data descriptions of the physics components: the field names scene and prefab
// documents use, and the enum names they may write.
#include "engine/data/Reflection.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace engine {

// Each quoted name is the key a document uses and is separate from the C++ member beside it, so a
// member can be renamed freely while changing the string stops existing documents from matching.
// These two keys have no leading underscore, unlike those of the components below.
void PhysicsMaterial2D::Describe(TypeInfo<PhysicsMaterial2D>& t) {
    t.Field("friction", &PhysicsMaterial2D::friction).Field("bounciness", &PhysicsMaterial2D::bounciness);
}

void Rigidbody2D::Describe(TypeInfo<Rigidbody2D>& t) {
    // Field and Method return something that can be chained, so the whole description is one
    // expression. WakeUp and Sleep are entered as methods under their names, next to the stored
    // fields.
    t.Field("_bodyType", &Rigidbody2D::_bodyType)
        .Field("_mass", &Rigidbody2D::_mass)
        .Field("_useAutoMass", &Rigidbody2D::_useAutoMass)
        .Field("_gravityScale", &Rigidbody2D::_gravityScale)
        .Field("_drag", &Rigidbody2D::_drag)
        .Field("_angularDrag", &Rigidbody2D::_angularDrag)
        .Field("_freezeRotation", &Rigidbody2D::_freezeRotation)
        .Field("_simulated", &Rigidbody2D::_simulated)
        .Field("_interpolation", &Rigidbody2D::_interpolation)
        .Method("WakeUp", &Rigidbody2D::WakeUp)
        .Method("Sleep", &Rigidbody2D::Sleep);
}

// Fields common to the collider shapes are described once here. The box, circle, polygon and edge
// descriptions pull them in through Base<Collider2D>(), so a field added here reaches all four
// without touching them.
void Collider2D::Describe(TypeInfo<Collider2D>& t) {
    t.Field("_isTrigger", &Collider2D::_isTrigger)
        .Field("_sharedMaterial", &Collider2D::_sharedMaterial)
        .Field("_density", &Collider2D::_density)
        .Field("_offset", &Collider2D::_offset);
}

void BoxCollider2D::Describe(TypeInfo<BoxCollider2D>& t) {
    t.Base<Collider2D>().Field("_size", &BoxCollider2D::_size).Field("_edgeRadius", &BoxCollider2D::_edgeRadius);
}

void CircleCollider2D::Describe(TypeInfo<CircleCollider2D>& t) {
    t.Base<Collider2D>().Field("_radius", &CircleCollider2D::_radius);
}

void PolygonCollider2D::Describe(TypeInfo<PolygonCollider2D>& t) {
    t.Base<Collider2D>().Field("_points", &PolygonCollider2D::_points);
}

// The key "_points" is also used by the polygon, but each description binds it to its own class's
// member.
void EdgeCollider2D::Describe(TypeInfo<EdgeCollider2D>& t) {
    t.Base<Collider2D>().Field("_points", &EdgeCollider2D::_points).Field("_edgeRadius", &EdgeCollider2D::_edgeRadius);
}

// There is no Base call here, so the joint's description consists of just the fields listed.
void SpringJoint2D::Describe(TypeInfo<SpringJoint2D>& t) {
    t.Field("_anchor", &SpringJoint2D::_anchor)
        .Field("_connectedAnchor", &SpringJoint2D::_connectedAnchor)
        .Field("_connectedBody", &SpringJoint2D::_connectedBody)
        .Field("_distance", &SpringJoint2D::_distance)
        .Field("_autoConfigureDistance", &SpringJoint2D::_autoConfigureDistance)
        .Field("_frequency", &SpringJoint2D::_frequency)
        .Field("_dampingRatio", &SpringJoint2D::_dampingRatio)
        .Field("_enableCollision", &SpringJoint2D::_enableCollision);
}

} // namespace engine

// Each name is paired with its enumerator explicitly, so reordering the enum leaves these pairs
// correct, while a new enumerator needs its own pair here. These lines stand outside the
// namespace, hence the full qualification.
DICHROMA_ENUM(engine::RigidbodyType2D, {"Dynamic", engine::RigidbodyType2D::Dynamic},
              {"Kinematic", engine::RigidbodyType2D::Kinematic}, {"Static", engine::RigidbodyType2D::Static})
DICHROMA_ENUM(engine::RigidbodyInterpolation2D, {"None", engine::RigidbodyInterpolation2D::None},
              {"Interpolate", engine::RigidbodyInterpolation2D::Interpolate})
DICHROMA_COMPONENT(engine::Rigidbody2D, "Rigidbody2D")
DICHROMA_COMPONENT(engine::BoxCollider2D, "BoxCollider2D")
DICHROMA_COMPONENT(engine::CircleCollider2D, "CircleCollider2D")
DICHROMA_COMPONENT(engine::PolygonCollider2D, "PolygonCollider2D")
DICHROMA_COMPONENT(engine::EdgeCollider2D, "EdgeCollider2D")
DICHROMA_COMPONENT(engine::SpringJoint2D, "SpringJoint2D")
