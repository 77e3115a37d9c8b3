#pragma once
// Small plane-geometry helpers shared by the level importer and mesh builders.
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// Signed area of a closed outline (shoelace formula): positive when the points run
// counter-clockwise with y up, negative clockwise, zero for a degenerate outline.
inline float PolygonSignedArea(const std::vector<Vector2>& points) {
  double area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector2& a = points[i];
    const Vector2& b = points[(i + 1) % points.size()];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(area * 0.5);
}

}  // namespace engine
