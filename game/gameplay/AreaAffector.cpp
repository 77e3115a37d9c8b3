/*
 * Remembers the body from the latest trigger entry and pushes it each physics step until a shape
 * leaves; the area flags are only stored here for others to read.
 */
#include "game/gameplay/AreaAffector.h"

#include "engine/data/Reflection.h"
#include "engine/physics/Collider2D.h"

void AreaAffector::FixedUpdate() {
    // The z part plays no role: a force of (0, 0, 5) applies nothing.
    if (_affectedBody && (_force.x != 0.0f || _force.y != 0.0f)) {
        _affectedBody->AddForce(engine::Vector2{_force.x, _force.y});
    }
}

void AreaAffector::OnTriggerEnter2D(engine::Collider2D& other) { _affectedBody = other.attachedRigidbody(); }

void AreaAffector::OnTriggerExit2D(engine::Collider2D&) { _affectedBody.Reset(); }

void AreaAffector::Describe(engine::TypeInfo<AreaAffector>& t) {
    t.Field("_areaTypeMask", &AreaAffector::_areaTypeMask).Field("_force", &AreaAffector::_force);
}

DICHROMA_COMPONENT(AreaAffector)
