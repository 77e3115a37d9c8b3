#pragma once
// StaticBatcher: merges the static mesh renderers (MeshRenderer::staticBatching) that share a
// material and a layer into a few world-space meshes, so a level's platforms draw in a handful of
// calls instead of one call each.
//
//   renderer->staticBatching = true;          // level geometry that does not move
//   StaticBatcher::Instance().Update();       // the renderer does this once per drawn frame
//   StaticBatcher::Instance().IsBatched(*r);  // drawn through a batch: the renderer skips it
//
// Grouping: one batch per (material, layer, cell), a cell being kCellWidth world units along x of
// the member's bounds centre, so each batch stays a piece of the level that the camera culls on its
// own (a batch is drawn for a camera only when its bounds meet the frustum and its layer is in the
// camera's culling mask).
// Who is a member: an enabled, active renderer with the flag, a mesh with triangles that is not
// marked dynamic, and an opaque material (renderQueue below 3000; transparent ones need sorting).
// Rebuilds: Update compares every member's renderer, mesh, material, layer, vertex and index counts
// and localToWorld matrix with what the batches were built from. When nothing changed it allocates
// nothing and builds nothing; otherwise the members are regrouped and only the batches whose member
// list changed are merged again. A mesh edited in place with the same counts is not noticed: static
// meshes are built once.
// Batched renderers still get their visibility notifications (the renderer culls them one by one
// for that), but not OnWillRenderObject.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

struct FrustumPlanes;

class StaticBatcher {
 public:
  static constexpr float kCellWidth = 64.0f;  // world units along x: about one wide screen

  struct Member {
    MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int layer = 0;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    Matrix4x4 localToWorld;
    bool operator==(const Member& other) const;
  };

  struct Batch {
    std::shared_ptr<Material> material;
    int layer = 0;
    int cell = 0;
    std::vector<Member> members;  // in the order the renderers were enabled
    Mesh mesh;                    // the members' meshes in world space; its bounds are the batch's
  };

  static StaticBatcher& Instance();
  // Off: every renderer draws on its own (comparisons, debugging). On by default.
  void SetEnabled(bool enabled);
  bool enabled() const { return _enabled; }

  void Update();
  bool IsBatched(const MeshRenderer& renderer) const {
    return _generation != 0 && renderer.staticBatching && renderer._staticBatchGeneration == _generation;
  }
  // The batch is drawn by a camera with this frustum and culling mask.
  bool IsVisible(int batchIndex, const FrustumPlanes& frustum, int cullingMask) const;
  // Draws the visible batches with the current GL context (opaque state); returns the draw calls
  // and adds the triangles drawn to `triangles` when given.
  int Draw(const Matrix4x4& viewProjection, const FrustumPlanes& frustum, int cullingMask, int* triangles = nullptr);

  int batchCount() const { return static_cast<int>(_batches.size()); }
  const Batch& batch(int index) const { return *_batches[static_cast<size_t>(index)]; }
  // The batch holding the renderer, or -1.
  int BatchOf(const MeshRenderer& renderer) const;
  int rebuildCount() const { return _rebuilds; }  // batch meshes merged so far
  void Clear();  // forgets every batch (runtime reset, GL context going away)

 private:
  void Regroup();
  void Merge(Batch& batch);
  std::vector<std::unique_ptr<Batch>> _batches;
  std::vector<std::unique_ptr<Batch>> _freeBatches;  // emptied batches, reused for new cells
  std::vector<Member> _members;  // what the batches were built from
  std::vector<Member> _scratch;  // this frame's members, reused
  std::vector<std::vector<Member>> _next;  // per batch, while regrouping; reused
  uint32_t _generation = 0;
  int _rebuilds = 0;
  size_t _maxVertices = 0, _maxIndices = 0;  // the largest merged batch so far
  bool _enabled = true;
};

}  // namespace engine
