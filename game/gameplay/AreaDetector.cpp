/*
 * Polls the physics world each fixed step for area regions around the object, merges their flags
 * into one mask and notifies listeners when it differs from the last one.
 */
#include "game/gameplay/AreaDetector.h"

#include "engine/data/Reflection.h"

#include "engine/base/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/gameplay/AreaAffector.h"

void AreaDetector::FixedUpdate() {
    engine::Vector3 p = transform().position();
    // Area regions are triggers: ask for them whatever the project's query setting.
    int count = engine::Physics2D::OverlapCircle(engine::Vector2{p.x, p.y}, _radius, _areaAffectorLayerMask,
                                                 _overlapBuffer, kMaxOverlaps,
                                                 engine::QueryTriggerInteraction2D::Collide);
    // Rebuilt from zero each step so that regions left behind drop out; overlapping regions with
    // flags 1 and 4 give 5, while two with flag 4 still give 4.
    int mask = 0;
    for (int i = 0; i < count; ++i) {
        if (AreaAffector* affector = _overlapBuffer[i]->GetComponent<AreaAffector>()) mask |= affector->AreaTypeMask();
    }
    if (mask != _areaTypeMask) {
        // Stored before raising, so a listener that calls AreaTypeMask() already sees the new
        // value.
        _areaTypeMask = mask;
        AreaTypeMaskDidChangeEvent.Raise(mask);
    }
}

void AreaDetector::Describe(engine::TypeInfo<AreaDetector>& t) {
    t.Field("_areaAffectorLayerMask", &AreaDetector::_areaAffectorLayerMask).Field("_radius", &AreaDetector::_radius);
}

DICHROMA_COMPONENT(AreaDetector)
