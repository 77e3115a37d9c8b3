#pragma once
// Mesh: triangles with positions, normals, colours and texture coordinates, built on the CPU and
// uploaded to the GPU on first draw (and again after any change). Procedural builders make the
// shapes the game draws: boxes, quads, platforms extruded from a level's 2D outline, spheres and
// capsules for the character.
//
//   Mesh box = Mesh::Box({1, 1, 1});
//   Mesh platform = Mesh::ExtrudedPolygon(outline, /*depth=*/2.0f);  // outline in the xy plane
//   mesh.SetVertices(...); mesh.MarkDynamic();  // a mesh rewritten every frame (trails)
//
// Units are world units. Winding is counter-clockwise seen from outside. The GPU side lives in the
// renderer; a headless run never uploads, so builders and their tests need no GL context.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

struct Bounds {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;
  ~Mesh();

  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Color> colors;      // optional: empty means white
  std::vector<Vector2> uvs;       // optional: empty means (0, 0)
  std::vector<uint32_t> indices;  // triangles

  // Call after changing the arrays: recomputes bounds and schedules an upload.
  void MarkChanged();
  // Schedules an upload without recomputing the bounds (meshes rewritten every frame that keep
  // bounds of their own, set with SetBounds).
  void MarkUploadNeeded() { _gpu.dirty = true; }
  void SetBounds(const Bounds& bounds) { _bounds = bounds; }
  // Marks the mesh as rewritten often (uploads with a streaming usage hint).
  void MarkDynamic() { _dynamic = true; }
  bool dynamic() const { return _dynamic; }
  const Bounds& bounds() const { return _bounds; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  void Clear();

  // ---- procedural builders ----
  static Mesh Box(Vector3 size);
  static Mesh Quad(Vector2 size);  // in the xy plane, facing -z (towards a camera at negative z)
  // A prism: the polygon (xy, any winding, simple, possibly concave) spans z in [-depth/2, depth/2].
  // Returns an empty mesh when the outline cannot be triangulated (self-intersecting).
  static Mesh ExtrudedPolygon(const std::vector<Vector2>& outline, float depth);
  static Mesh Sphere(float radius, int segments = 16, int rings = 12);
  // Capsule along y: total height (including the caps) and radius.
  static Mesh Capsule(float radius, float height, int segments = 16, int capRings = 6);

  // Triangulates a simple polygon by ear clipping; appends index triples (into `outline`) to
  // `outIndices`, counter-clockwise. False for degenerate or self-intersecting outlines.
  static bool Triangulate(const std::vector<Vector2>& outline, std::vector<uint32_t>& outIndices);

  // GPU handles, owned by the renderer's device code.
  struct GpuState {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    size_t uploadedVertices = 0, uploadedIndices = 0;
    bool dirty = true;
  };
  GpuState& gpu() { return _gpu; }

 private:
  void ReleaseGpu();
  Bounds _bounds;
  bool _dynamic = false;
  GpuState _gpu;
};

}  // namespace engine
