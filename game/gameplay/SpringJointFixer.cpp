/*
 * Sets up every SpringJoint2D on the object once, at creation: each gets a connected anchor
 * computed from its own anchor, and the same damping, frequency and distance.
 */
#include "game/gameplay/SpringJointFixer.h"

#include <vector>

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

void SpringJointFixer::Awake() {
    std::vector<engine::SpringJoint2D*> joints;
    GetComponents(joints);
    for (engine::SpringJoint2D* joint : joints) {
        const engine::Vector2 anchor = joint->anchor();
        const engine::Vector3 world = transform().TransformPoint(engine::Vector3(anchor.x, anchor.y, 0.0f));
        // _offset is added after the transform, so the object's rotation and scale do not affect
        // it.
        joint->SetConnectedAnchor(engine::Vector2{world.x + _offset.x, world.y + _offset.y});
        joint->SetDampingRatio(kDampingRatio);
        joint->SetFrequency(kFrequency);
        joint->SetDistance(kDistance);
    }
}

void SpringJointFixer::Describe(engine::TypeInfo<SpringJointFixer>& t) { t.Field("_offset", &SpringJointFixer::_offset); }

DICHROMA_COMPONENT(SpringJointFixer)
