/*
 * Keeps mesh arrays on the CPU together with the handles of their GPU copy, and builds the
 * standard shapes. A builder that succeeds ends with MarkChanged, which refreshes the bounds and
 * flags the arrays for upload. ExtrudedPolygon first has Triangulate cut up the outline and reuses
 * those triples for both caps. A mesh is the sole owner of its GPU handles: moves hand them over,
 * and the destructor releases them.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Polygon.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Defined by the GL device when present; a headless build path never creates GPU objects.
void ReleaseMeshGpu(Mesh::GpuState& state);

Mesh::Mesh(Mesh&& o) noexcept
    : name(std::move(o.name)),
      positions(std::move(o.positions)),
      normals(std::move(o.normals)),
      colors(std::move(o.colors)),
      uvs(std::move(o.uvs)),
      indices(std::move(o.indices)),
      _bounds(o._bounds),
      _dynamic(o._dynamic),
      _gpu(o._gpu) {
  // The handles now belong to this mesh; clearing them in `o` keeps its destructor from releasing
  // them a second time.
  o._gpu = GpuState{};
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
  if (this != &o) {
    // The old handles must go before they are overwritten, or nothing could release them later.
    // Without the self check, a self-move would release the handles it is meant to keep.
    ReleaseGpu();
    name = std::move(o.name);
    positions = std::move(o.positions);
    normals = std::move(o.normals);
    colors = std::move(o.colors);
    uvs = std::move(o.uvs);
    indices = std::move(o.indices);
    _bounds = o._bounds;
    _dynamic = o._dynamic;
    _gpu = o._gpu;
    o._gpu = GpuState{};
  }
  return *this;
}

Mesh::~Mesh() { ReleaseGpu(); }

void Mesh::ReleaseGpu() {
  // A mesh that was never uploaded has no handles and so makes no call into device code, which
  // lets a headless run destroy it.
  if (_gpu.vao || _gpu.vbo || _gpu.ibo) ReleaseMeshGpu(_gpu);
  _gpu = GpuState{};
}

void Mesh::MarkChanged() {
  if (positions.empty()) {
    _bounds = Bounds{};
  } else {
    // Starting from the first point rather than zero keeps the origin out of the box: x values 2
    // and 5 give 2..5, not 0..5.
    Vector3 lo = positions[0], hi = positions[0];
    for (const Vector3& p : positions) {
      lo = Vector3{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = Vector3{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    _bounds = Bounds{lo, hi};
  }
  _gpu.dirty = true;
}

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
  MarkChanged();
}

namespace {

void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
  // a, b, c, d counter-clockwise seen from the side the normal points to.
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {normal, normal, normal, normal});
  m.uvs.insert(m.uvs.end(), {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Twice the signed area of o, a, b: positive when b lies left of the line from o to a. For (0,0),
// (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }


// An inside point is on the same side of all three edges, whichever way the triangle winds. Zero
// counts as neither sign, so a point on the border is inside.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  const bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
  const bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(hasNeg && hasPos);
}

// Two triangles per cell of a (rings + 1) x (segments + 1) vertex grid laid out ring by ring, wound
// outward for the sphere-like parameterisation the round builders use.
void AddGridTriangles(Mesh& m, int rings, int segments) {
  // A row has one vertex more than it has segments because the seam is stored twice, with u = 0
  // and u = 1. For 16 segments the row is 17, and the first cell gives 0, 17, 1 and 1, 17, 18.
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t a = r * row + s, b = a + row;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

}  // namespace

Mesh Mesh::Box(Vector3 size) {
  Mesh m;
  m.name = "Box";
  const Vector3 h = size * 0.5f;
  const float x0 = -h.x, x1 = h.x, y0 = -h.y, y1 = h.y, z0 = -h.z, z1 = h.z;
  AddQuad(m, {x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {0, 0, -1});  // front (-z)
  AddQuad(m, {x1, y0, z1}, {x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {0, 0, 1});   // back
  AddQuad(m, {x0, y0, z1}, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {-1, 0, 0});  // left
  AddQuad(m, {x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, {1, 0, 0});   // right
  AddQuad(m, {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, {0, 1, 0});   // top
  AddQuad(m, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x0, y0, z0}, {0, -1, 0});  // bottom
  m.MarkChanged();
  return m;
}

Mesh Mesh::Quad(Vector2 size) {
  Mesh m;
  m.name = "Quad";
  const float x = size.x * 0.5f, y = size.y * 0.5f;
  AddQuad(m, {-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, -1});
  m.MarkChanged();
  return m;
}

// Cuts off convex corners whose triangle holds no other corner until three corners remain. The
// square (0,0), (1,0), (1,1), (0,1) first yields 3, 0, 1 and then the rest, 1, 2, 3.
bool Mesh::Triangulate(const std::vector<Vector2>& outline, std::vector<uint32_t>& out) {
  const size_t n = outline.size();
  if (n < 3) return false;
  const float area = PolygonSignedArea(outline);
  if (std::fabs(area) < 1e-9f) return false;
  // Work on a counter-clockwise index list.
  std::vector<uint32_t> ring(n);
  // A clockwise outline is walked backwards, 3, 2, 1, 0 for four points, so a positive Cross means
  // a convex corner from here on. The stored numbers still index the caller's outline.
  for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint32_t>(area > 0 ? i : n - 1 - i);
  size_t guard = 0;
  const size_t firstOut = out.size();
  while (ring.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      const uint32_t ip = ring[(i + ring.size() - 1) % ring.size()], ic = ring[i],
                     in = ring[(i + 1) % ring.size()];
      const Vector2 a = outline[ip], b = outline[ic], c = outline[in];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner: not an ear
      bool blocked = false;
      for (uint32_t k : ring) {
        if (k == ip || k == ic || k == in) continue;
        const Vector2 p = outline[k];
        // A corner at the same position as one of the ear's own would count as on the border and
        // block the ear, so outlines that visit a point twice need this skip.
        if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y)) continue;
        if (PointInTriangle(p, a, b, c)) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      out.insert(out.end(), {ip, ic, in});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Only collinear corners left can be dropped; anything else means a self-intersection.
      bool dropped = false;
      for (size_t i = 0; i < ring.size(); ++i) {
        const Vector2 a = outline[ring[(i + ring.size() - 1) % ring.size()]], b = outline[ring[i]],
                      c = outline[ring[(i + 1) % ring.size()]];
        if (std::fabs(Cross(a, b, c)) < 1e-7f) {
          ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
          dropped = true;
          break;
        }
      }
      if (!dropped || ++guard > n) {
        // Takes back the triples added by this call; what the caller had in `out` before stays.
        out.resize(firstOut);
        return false;
      }
    }
  }
  const Vector2 a = outline[ring[0]], b = outline[ring[1]], c = outline[ring[2]];
  if (Cross(a, b, c) > 0) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out.size() > firstOut;
}

Mesh Mesh::ExtrudedPolygon(const std::vector<Vector2>& outline, float depth) {
  Mesh m;
  m.name = "ExtrudedPolygon";
  std::vector<uint32_t> tris;
  if (!Triangulate(outline, tris)) return m;
  const float zf = -depth * 0.5f, zb = depth * 0.5f;
  // Front cap faces -z (towards the camera, which sees x right and y up, so xy-ccw stays ccw);
  // the back cap faces +z and takes the reversed order.
  const uint32_t n = static_cast<uint32_t>(outline.size());
  // Vertices 0..n-1 are the front cap, n..2n-1 the back cap, and the walls follow with four of
  // their own per edge. A back-cap index is therefore the front one plus n.
  for (const Vector2& p : outline) {
    m.positions.push_back({p.x, p.y, zf});
    m.normals.push_back({0, 0, -1});
    m.uvs.push_back(p);
  }
  for (const Vector2& p : outline) {
    m.positions.push_back({p.x, p.y, zb});
    m.normals.push_back({0, 0, 1});
    m.uvs.push_back(p);
  }
  for (size_t i = 0; i < tris.size(); i += 3) {
    m.indices.insert(m.indices.end(), {tris[i], tris[i + 1], tris[i + 2]});
    m.indices.insert(m.indices.end(), {n + tris[i], n + tris[i + 2], n + tris[i + 1]});
  }
  // Side walls, one flat-shaded quad per edge; outward normal from the ccw outline.
  const bool ccw = PolygonSignedArea(outline) > 0;
  for (uint32_t i = 0; i < n; ++i) {
    Vector2 a = outline[i], b = outline[(i + 1) % n];
    if (!ccw) std::swap(a, b);
    const Vector2 e = b - a;
    const float len = e.magnitude();
    if (len < 1e-6f) continue;
    // Turning a counter-clockwise edge right by 90 degrees points outward: edge (1, 0) along the
    // bottom gives (0, -1). The length check above keeps repeated points from dividing by zero.
    const Vector3 normal{e.y / len, -e.x / len, 0};
    AddQuad(m, {b.x, b.y, zf}, {a.x, a.y, zf}, {a.x, a.y, zb}, {b.x, b.y, zb}, normal);
  }
  m.MarkChanged();
  return m;
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
  Mesh m;
  m.name = "Sphere";
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / rings;
    const float phi = v * Mathf::kPI;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / segments;
      const float theta = u * 2 * Mathf::kPI;
      const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      m.positions.push_back(n * radius);
      m.normals.push_back(n);
      m.uvs.push_back({u, 1 - v});
    }
  }
  AddGridTriangles(m, rings, segments);
  m.MarkChanged();
  return m;
}

Mesh Mesh::Capsule(float radius, float height, int segments, int capRings) {
  Mesh m;
  m.name = "Capsule";
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below twice
  // the radius gives 0, which leaves a sphere.
  const float half = std::max(0.0f, height * 0.5f - radius);
  // Rings from the top pole to the bottom pole; the two equator rings are split by the cylinder.
  const int rings = capRings * 2 + 1;
  for (int r = 0; r <= rings; ++r) {
    float phi;
    float yOffset;
    // With capRings 6 there are 14 vertex rings, 0 to 13. Rings 6 and 7 both sit at the equator
    // angle, one raised and one lowered by `half`, and the band between them is the cylinder.
    if (r <= capRings) {
      phi = (static_cast<float>(r) / capRings) * Mathf::kPI * 0.5f;
      yOffset = half;
    } else {
      phi = Mathf::kPI * 0.5f + (static_cast<float>(r - capRings - 1) / capRings) * Mathf::kPI * 0.5f;
      yOffset = -half;
    }
    for (int s = 0; s <= segments; ++s) {
      const float theta = static_cast<float>(s) / segments * 2 * Mathf::kPI;
      const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      m.positions.push_back(n * radius + Vector3{0, yOffset, 0});
      m.normals.push_back(n);
      m.uvs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
    }
  }
  AddGridTriangles(m, rings, segments);
  m.MarkChanged();
  return m;
}

}  // namespace engine
