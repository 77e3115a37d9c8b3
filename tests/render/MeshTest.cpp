/*
 * Checks mesh building, polygon triangulation and frustum culling by geometry alone, with no
 * window. The built shapes go through ExpectOutwardWinding and a comparison of their bounds, while
 * triangulated outlines go through TriangulatedArea, which checks winding and adds up the area.
 * The culling test makes planes from a projection and a view matrix and tries boxes around their
 * edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

// Every triangle must wind counter-clockwise seen from the side its vertex normals point to. The
// engine is left-handed (camera looks along +z), so flip z to test with the right-hand rule.
void ExpectOutwardWinding(const Mesh& m, const char* what) {
  // A failed ASSERT leaves this helper but not the calling test, which goes on with the bounds
  // checks.
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  ASSERT_FALSE(m.indices.empty()) << what;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    auto rh = [](Vector3 v) { return Vector3{v.x, v.y, -v.z}; };
    const Vector3 a = rh(m.positions[m.indices[i]]), b = rh(m.positions[m.indices[i + 1]]),
                  c = rh(m.positions[m.indices[i + 2]]);
    // For (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1) in the flipped space, which is -z
    // in the engine: the side a camera looking along +z sees.
    const Vector3 face = Vector3::Cross(b - a, c - a);
    // The length of the cross product is twice the triangle's area; this close to zero its
    // direction means nothing.
    if (face.sqrMagnitude() < 1e-12f) continue;  // degenerate slivers at sphere poles
    const Vector3 n = rh(m.normals[m.indices[i]]);
    EXPECT_GT(Vector3::Dot(face, n), 0) << what << " triangle " << i / 3;
  }
}

// Sums the triangles' areas. As each must be counter-clockwise, a flipped triangle can't cancel
// out an overlap in the sum.
float TriangulatedArea(const std::vector<Vector2>& outline, const std::vector<uint32_t>& idx) {
  float area = 0;
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Vector2 a = outline[idx[i]], b = outline[idx[i + 1]], c = outline[idx[i + 2]];
    // Twice the signed area, positive for counter-clockwise corners.
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GT(cross, 0) << "triangle " << i / 3 << " is not counter-clockwise";
    area += cross * 0.5f;
  }
  return area;
}

}  // namespace

TEST(Mesh, BuildersWindOutwardAndBoundTheShape) {
  const std::vector<Vector2> lShape{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
  struct Case {
    const char* what;
    std::function<Mesh()> build;
    Vector3 min, max;
  };
  // Box and quad take full sizes, so a width of 2 reaches from -1 to 1. The extrusion is centred
  // on z = 0, and the capsule's height of 1 includes its round ends.
  const Case cases[] = {
      {"box", [] { return Mesh::Box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}},
      {"quad", [] { return Mesh::Quad({2, 1}); }, {-1, -0.5f, 0}, {1, 0.5f, 0}},
      {"extruded L", [&] { return Mesh::ExtrudedPolygon(lShape, 2); }, {0, 0, -1}, {4, 3, 1}},
      {"sphere", [] { return Mesh::Sphere(0.5f); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"capsule", [] { return Mesh::Capsule(0.25f, 1.0f); }, {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}},
  };
  for (const Case& c : cases) {
    Mesh m = c.build();
    ExpectOutwardWinding(m, c.what);
    EXPECT_NEAR(m.bounds().min.x, c.min.x, 1e-3f) << c.what;
    EXPECT_NEAR(m.bounds().min.y, c.min.y, 1e-3f) << c.what;
    EXPECT_NEAR(m.bounds().min.z, c.min.z, 1e-3f) << c.what;
    EXPECT_NEAR(m.bounds().max.x, c.max.x, 1e-3f) << c.what;
    EXPECT_NEAR(m.bounds().max.y, c.max.y, 1e-3f) << c.what;
    EXPECT_NEAR(m.bounds().max.z, c.max.z, 1e-3f) << c.what;
  }
}

TEST(Mesh, TriangulationCoversConcaveOutlinesInEitherWinding) {
  struct Case {
    const char* what;
    std::vector<Vector2> outline;
    float area;
  };
  // The L is 4 * 1 + 1 * 2 = 6. The comb is a 5 x 3 block less two notches of 1 x 2: 15 - 4 = 11.
  // The clockwise L must still give counter-clockwise triangles.
  const Case cases[] = {
      {"L ccw", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, 6},
      {"L cw", {{0, 3}, {1, 3}, {1, 1}, {4, 1}, {4, 0}, {0, 0}}, 6},
      {"collinear points", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
      {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 11},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> idx;
    ASSERT_TRUE(Mesh::Triangulate(c.outline, idx)) << c.what;
    EXPECT_NEAR(TriangulatedArea(c.outline, idx), c.area, 1e-4f) << c.what;
  }
  // A new, empty list, so that the check below shows the refused outlines left no indices in it.
  std::vector<uint32_t> idx;
  EXPECT_FALSE(Mesh::Triangulate({{0, 0}, {1, 0}}, idx)) << "too few points";
  EXPECT_FALSE(Mesh::Triangulate({{0, 0}, {1, 1}, {2, 2}}, idx)) << "no area";
  EXPECT_TRUE(idx.empty());
  EXPECT_TRUE(Mesh::ExtrudedPolygon({{0, 0}, {1, 1}, {2, 2}}, 1).indices.empty());
}

TEST(Frustum, KeepsBoxesInsideAndCullsOnesBehindOrBeside) {
  // Camera at the origin looking along +z, 60 degrees, square.
  const engine::Matrix4x4 proj = engine::Matrix4x4::Perspective(60, 1, 0.3f, 100);
  // Flips z, because the projection looks along -z while the engine's camera looks along +z.
  const engine::Matrix4x4 view = engine::Matrix4x4::Scale({1, 1, -1});
  // The view applies first and the projection second, so the planes come out in world space, like
  // the boxes.
  const auto f = engine::FrustumPlanes::FromMatrix(proj * view);
  auto box = [](Vector3 c) { return engine::Bounds{c - Vector3{0.5f, 0.5f, 0.5f}, c + Vector3{0.5f, 0.5f, 0.5f}}; };
  EXPECT_TRUE(f.Intersects(box({0, 0, 10})));
  EXPECT_TRUE(f.Intersects(box({6, 0, 10})));  // straddles the right plane (tan 30 * 10 = 5.77)
  EXPECT_FALSE(f.Intersects(box({0, 0, -5})));  // behind
  // The box starts at x = 19.5, while at its far side, z = 10.5, the view reaches only about 6.06.
  EXPECT_FALSE(f.Intersects(box({20, 0, 10})));
  EXPECT_FALSE(f.Intersects(box({0, 0, 200})));  // beyond the far plane
}
