#pragma once
// EdgeCollider2D: an open line through `points` (local metres, offset by `offset`),
// solid from both sides, one Box2D edge per segment. `edgeRadius` thickens it.
// Edges have no inside: OverlapPoint is always false and they never contain a point.

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(const std::vector<Vector2>& points);
    float edgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius);

    static void Describe(TypeInfo<EdgeCollider2D>& t);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    std::vector<Vector2> _points = {Vector2(-0.5f, 0.0f), Vector2(0.5f, 0.0f)};
    float _edgeRadius = 0.0f;
};

} // namespace engine
