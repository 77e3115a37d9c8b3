/*
 * Turns the collider's list of points into separate Box2D edges. Both setters store their value
 * and then call Rebuild; BuildShapes checks the input, maps each point through the frame and hands
 * every edge to AddShape.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/base/Log.h"
#include "engine/physics/TransformBridge.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void EdgeCollider2D::SetPoints(const std::vector<Vector2>& points) {
    _points = points;
    Rebuild();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    // A negative or NaN radius becomes 0 here, while positive infinity passes and is refused in
    // BuildShapes.
    _edgeRadius = std::max(0.0f, radius);
    Rebuild();
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame) {
    for (const Vector2& point : _points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(_edgeRadius)) {
            Log::Error("EdgeCollider2D on '{}': a point or the edge radius is not a finite number; no shape was made",
                       ObjectName(*this));
            return;
        }
    }
    // Box2D 2.4 chains are one-sided; separate two-sided edges keep both faces solid.
    b2Vec2 previous;
    bool havePrevious = false;
    for (const Vector2& point : _points) {
        b2Vec2 current;
        frame.Apply(point.x + offset().x, point.y + offset().y, current.x, current.y);
        // Distance is measured from the last kept point, so short steps add up: with a 0.005 slop,
        // points 0.003 apart give an edge at every second step.
        if (havePrevious && b2DistanceSquared(previous, current) > b2_linearSlop * b2_linearSlop) {
            b2EdgeShape edge;
            edge.SetTwoSided(previous, current);
            edge.m_radius = b2_polygonRadius + _edgeRadius * frame.RadiusScale();
            AddShape(edge);
            previous = current;
        } else if (!havePrevious) {
            previous = current;
            havePrevious = true;
        }
    }
}

} // namespace engine
