#pragma once
// Splits a simple polygon into convex pieces that Box2D accepts (at most
// b2_maxPolygonVertices corners each, counter-clockwise, no sliver pieces).
//
//   DecomposePolygon(points, count, pieces, error) -> true when the whole outline was covered
//
// The outline may be given in either winding. Duplicate and collinear corners are
// dropped first. A convex outline with few enough corners comes back as one piece;
// anything else is ear-clipped into triangles which are then merged greedily across
// shared edges while the result stays convex and small enough (Hertel-Mehlhorn).
// A self-intersecting outline cannot be ear-clipped completely: the pieces found so
// far are returned, the function answers false and `error` says why.
//
// Internal to engine/physics (uses Box2D's vector type); runs at load, may allocate.

#include <box2d/b2_math.h>
#include <string>
#include <vector>

namespace engine {

struct ConvexPiece {
    b2Vec2 vertices[8];
    int count = 0;
};

bool DecomposePolygon(const b2Vec2* points, int count, std::vector<ConvexPiece>& pieces, std::string& error);

// Signed area of an outline: positive when counter-clockwise.
float SignedArea(const b2Vec2* points, int count);

} // namespace engine
