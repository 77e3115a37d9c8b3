/*
 * Turns a local outline into convex Box2D shapes: BuildShapes maps the points through the given
 * frame, decomposes the result and adds one shape per piece, while SetPoints stores new points and
 * rebuilds.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/TransformBridge.h"

#include <box2d/box2d.h>

#include <cmath>
#include "engine/base/Log.h"

namespace engine {

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& points) {
    _points = points;
    Rebuild();
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& frame) {
    if (_points.empty()) {
        return;
    }
    for (const Vector2& point : _points) {
        // One bad point rejects the whole outline, before a bad coordinate can reach the
        // decomposition.
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            Log::Error("PolygonCollider2D on '{}': a point is not a finite number; no shape was made", ObjectName(*this));
            return;
        }
    }
    std::vector<b2Vec2> outline(_points.size());
    for (size_t i = 0; i < _points.size(); ++i) {
        frame.Apply(_points[i].x + offset().x, _points[i].y + offset().y, outline[i].x, outline[i].y);
    }
    std::vector<ConvexPiece> pieces;
    std::string error;
    if (!DecomposePolygon(outline.data(), static_cast<int>(outline.size()), pieces, error)) {
        // No return here: pieces that were made solid in spite of the failure are still added
        // below.
        Log::Warning("PolygonCollider2D on '{}': {}", ObjectName(*this), error);
    }
    for (const ConvexPiece& piece : pieces) {
        b2PolygonShape shape;
        shape.Set(piece.vertices, piece.count);
        AddShape(shape);
    }
}

} // namespace engine
