/*
 * Converts a fixed local offset to world space through the target's transform each frame, so the
 * aim follows the target.
 */
#include "game/gameplay/HangPoint.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void HangPoint::Awake() {
    const engine::Transform* parent = transform().parent();
    // Without a parent the offset becomes (0, 0, 0.1).
    const engine::Vector3 p = parent ? parent->localPosition() : engine::Vector3{};
    _targetOffset = engine::Vector3(p.x, p.y, kDepthOffset);
}

void HangPoint::Update() {
    if (!_targetNode) return;
    transform().LookAt(_targetNode->TransformPoint(_targetOffset));
}

void HangPoint::Describe(engine::TypeInfo<HangPoint>& t) { t.Field("_targetNode", &HangPoint::_targetNode); }

DICHROMA_COMPONENT(HangPoint)
