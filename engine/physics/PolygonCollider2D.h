#pragma once
// PolygonCollider2D: a solid outline (`points`, local metres, either winding, offset
// by `offset`). Box2D takes convex pieces of at most 8 corners, so a concave or large
// outline is split (ear clipping, then merging neighbours back into convex pieces).
// A self-crossing or degenerate outline logs a warning naming the object and keeps
// whatever part could be made solid. CheckOutline tells beforehand (at load, where the file
// and object can be named) whether an outline becomes solid whole.

#include "engine/physics/Collider2D.h"

#include <string>
#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(const std::vector<Vector2>& points);
    // True when the outline (local, either winding) is made solid whole, unscaled and
    // unrotated; otherwise false and `error` says why (crosses itself, no area, too thin).
    static bool CheckOutline(const std::vector<Vector2>& points, std::string& error);

    static void Describe(TypeInfo<PolygonCollider2D>& t);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    std::vector<Vector2> _points;
};

} // namespace engine
