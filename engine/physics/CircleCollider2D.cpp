/*
 * Turns a radius and an offset into one Box2D circle fixture, made again through Rebuild when the
 * radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/base/Log.h"
#include "engine/physics/TransformBridge.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame) {
    // Tested first because std::max below would pass a NaN radius on: comparing NaN with the slop
    // is false, so NaN comes back.
    if (!std::isfinite(_radius)) {
        Log::Error("CircleCollider2D on '{}': radius is not a finite number; no shape was made", ObjectName(*this));
        return;
    }
    b2CircleShape shape;
    frame.Apply(offset().x, offset().y, shape.m_p.x, shape.m_p.y);
    // A zero radius would make a massless point Box2D cannot solve.
    shape.m_radius = std::max(std::fabs(_radius) * frame.RadiusScale(), b2_linearSlop);
    AddShape(shape);
}

} // namespace engine
