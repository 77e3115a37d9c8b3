// PolygonCollider2D::CheckOutline on its own: it needs only the decomposition, so the level
// checks can be built (the map fuzzer does) without the rest of the physics module.
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include "engine/physics/ConvexDecomposition.h"

namespace engine {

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

} // namespace engine
