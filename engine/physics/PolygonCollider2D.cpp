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

bool PolygonCollider2D::CheckOutline(const std::vector<Vector2>& points, std::string& error) {
    std::vector<b2Vec2> outline;
    outline.reserve(points.size());
    for (const Vector2& point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            error = "a point is not a finite number";
            return false;
        }
        outline.emplace_back(point.x, point.y);
    }
    std::vector<ConvexPiece> pieces;
    if (!DecomposePolygon(outline.data(), static_cast<int>(outline.size()), pieces, error)) return false;
    // Pieces too thin for the physics are left out: the outline must still be covered.
    double covered = 0;
    for (const ConvexPiece& piece : pieces) covered += SignedArea(piece.vertices, piece.count);
    const double area = std::fabs(static_cast<double>(SignedArea(outline.data(), static_cast<int>(outline.size()))));
    if (pieces.empty() || covered < area * 0.999) {
        error = "polygon is too thin in places to be made solid";
        return false;
    }
    return true;
}

void PolygonCollider2D::BuildShapes(const ShapeFrame& frame) {
    if (_points.empty()) {
        return;
    }
    for (const Vector2& point : _points) {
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
        Log::Warning("PolygonCollider2D on '{}': {}", ObjectName(*this), error);
    }
    for (const ConvexPiece& piece : pieces) {
        b2PolygonShape shape;
        shape.Set(piece.vertices, piece.count);
        AddShape(shape);
    }
}

} // namespace engine
