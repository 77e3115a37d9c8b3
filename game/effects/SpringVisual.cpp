/*
 * Registers the two sorting values as named fields and contains no drawing logic.
 */
#include "game/effects/SpringVisual.h"

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "game/effects/EnableOnVisible.h"

void SpringVisual::Describe(engine::TypeInfo<SpringVisual>& t) {
    t.Field("_length", &SpringVisual::_length).Field("_offset", &SpringVisual::_offset).Field("_rings", &SpringVisual::_rings);
}

DICHROMA_COMPONENT(SpringVisual)

void SpringVisual::Setup(engine::Transform* target, EnableOnVisible* enableOnVisible) {
    // Setup may be called again: the old subscription goes first, so one handler at most stays
    // attached.
    if (EnableOnVisible* old = _enableOnVisible.Get())
        old->VisibilityChangedEvent.Remove(this, &SpringVisual::OnVisibilityChanged);
    _target = target;
    _enableOnVisible = enableOnVisible;
    // For an unrotated, unscaled object at the origin with the default values, the base is at y =
    // -0.3 and the anchor at y = -0.1, a span of _length.
    _basePoint = transform().TransformPoint(engine::Vector3{0.0f, -_length - _offset, 0.0f});
    const engine::Vector3 anchor = transform().position() - engine::Vector3{0.0f, _offset, 0.0f};
    _targetLocalAnchor = target ? target->InverseTransformPoint(anchor) : anchor;
    _isSetUp = true;
    if (enableOnVisible) enableOnVisible->VisibilityChangedEvent.Add(this, &SpringVisual::OnVisibilityChanged);
}

void SpringVisual::OnDestroy() {
    if (EnableOnVisible* e = _enableOnVisible.Get()) e->VisibilityChangedEvent.Remove(this, &SpringVisual::OnVisibilityChanged);
}

void SpringVisual::Update() {
    if (!_isSetUp) return;
    const engine::Transform* target = _target.Get();
    const engine::Vector3 p = target ? target->TransformPoint(_targetLocalAnchor) : _targetLocalAnchor;
    const size_t n = _rings.size();
    // One ring would make the divisor n - 1 zero.
    if (n < 2) return;
    for (size_t i = 0; i < n; ++i)
        if (engine::Transform* ring = _rings[i].Get())
            ring->SetPosition(p + (_basePoint - p) * (static_cast<float>(i) / static_cast<float>(n - 1)));
}
