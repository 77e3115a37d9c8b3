#include "engine/render/StaticBatcher.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

void UploadMeshIfChanged(Mesh& mesh);  // the renderer's vertex upload

namespace {

bool Eligible(const MeshRenderer& r) {
  return r.staticBatching && r.isActiveAndEnabled() && r.mesh && r.material && r.material->renderQueue < 3000 &&
         !r.mesh->dynamic() && !r.mesh->indices.empty();
}

int CellOf(MeshRenderer& r) {
  return static_cast<int>(std::floor(r.worldBounds().center().x / StaticBatcher::kCellWidth));
}

float Determinant3x3(const Matrix4x4& m) {
  const float* a = m.m;  // column-major
  return a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
         a[8] * (a[1] * a[6] - a[5] * a[2]);
}

}  // namespace

bool StaticBatcher::Member::operator==(const Member& o) const {
  return renderer == o.renderer && mesh == o.mesh && material == o.material && layer == o.layer &&
         vertexCount == o.vertexCount && indexCount == o.indexCount &&
         std::memcmp(localToWorld.m, o.localToWorld.m, sizeof localToWorld.m) == 0;
}

StaticBatcher& StaticBatcher::Instance() {
  static StaticBatcher batcher;
  return batcher;
}

void StaticBatcher::SetEnabled(bool enabled) {
  if (enabled == _enabled) return;
  _enabled = enabled;
  Clear();
}

void StaticBatcher::Update() {
  if (!_enabled) return;
  _scratch.clear();
  for (MeshRenderer* r : MeshRenderer::allRenderers()) {
    if (!Eligible(*r)) continue;
    Member m;
    m.renderer = r;
    m.mesh = r->mesh.get();
    m.material = r->material.get();
    m.layer = r->gameObject().layer;
    m.vertexCount = r->mesh->positions.size();
    m.indexCount = r->mesh->indices.size();
    m.localToWorld = r->transform().localToWorldMatrix();
    _scratch.push_back(m);
  }
  if (_scratch == _members) {
    // The same members; a renderer made at the address of a destroyed one is marked here too.
    for (const Member& m : _members) m.renderer->_staticBatchGeneration = _generation;
    return;
  }
  _members.assign(_scratch.begin(), _scratch.end());  // a copy, not a swap: each list keeps its capacity
  Regroup();
}

void StaticBatcher::Regroup() {
  // Next member lists, built beside the current ones so unchanged batches keep their meshes. The
  // lists are kept between regroups, so a steady level (tiles recycled now and then) reuses them.
  // Every list is kept able to hold all members, so a batch taken from the pool for another cell
  // never has to grow (the capacity follows the largest member count seen).
  for (std::vector<Member>& list : _next) {
    list.clear();
    list.reserve(_members.capacity());
  }
  if (_next.size() < _batches.size()) _next.resize(_batches.size());
  for (const Member& m : _members) {
    const int cell = CellOf(*m.renderer);
    size_t index = 0;
    while (index < _batches.size() && !(_batches[index]->material.get() == m.material &&
                                        _batches[index]->layer == m.layer && _batches[index]->cell == cell))
      ++index;
    if (index == _batches.size()) {
      // A batch from the pool when there is one: its lists and mesh keep their capacity.
      std::unique_ptr<Batch> batch;
      if (_freeBatches.empty()) {
        batch = std::make_unique<Batch>();
      } else {
        batch = std::move(_freeBatches.back());
        _freeBatches.pop_back();
      }
      batch->material = m.renderer->material;
      batch->layer = m.layer;
      batch->cell = cell;
      _batches.push_back(std::move(batch));
      if (_next.size() < _batches.size()) {
        _next.resize(_batches.size());
        _next.back().reserve(_members.capacity());
      }
    }
    _next[index].push_back(m);
  }
  size_t kept = 0;
  for (size_t i = 0; i < _batches.size(); ++i) {
    if (_next[i].empty()) {  // no members left: the batch goes back to the pool
      _batches[i]->members.clear();
      _batches[i]->material.reset();
      _freeBatches.push_back(std::move(_batches[i]));
      continue;
    }
    if (_next[i] != _batches[i]->members) {
      // Room for every member there could be, taken only when this batch outgrows its lists.
      if (_batches[i]->members.capacity() < _next[i].size()) _batches[i]->members.reserve(_members.capacity());
      _batches[i]->members.assign(_next[i].begin(), _next[i].end());
      Merge(*_batches[i]);
      ++_rebuilds;
    }
    if (kept != i) _batches[kept] = std::move(_batches[i]);
    ++kept;
  }
  _batches.resize(kept);
  ++_generation;
  if (_generation == 0) ++_generation;  // 0 means "never batched"
  for (const Member& m : _members) m.renderer->_staticBatchGeneration = _generation;
}

void StaticBatcher::Merge(Batch& batch) {
  Mesh& out = batch.mesh;
  bool colors = false, uvs = false;
  size_t vertices = 0, indices = 0;
  for (const Member& m : batch.members) {
    const Mesh& src = *m.renderer->mesh;
    colors = colors || (!src.colors.empty() && src.colors.size() == src.positions.size());
    uvs = uvs || (!src.uvs.empty() && src.uvs.size() == src.positions.size());
    vertices += src.positions.size();
    indices += src.indices.size();
  }
  // Pooled batches move between cells: size every merged mesh for the largest batch seen so far,
  // so merging again in a steady level allocates nothing.
  if (vertices > _maxVertices || indices > _maxIndices) {
    // A new largest batch: every batch, pooled ones included, takes the new size now, while the
    // level is still being laid out, rather than one by one at its next merge in play.
    // Half as much again as the largest seen: cells of randomly picked scenery vary, and a
    // slightly larger one later must not make every batch grow again.
    _maxVertices = std::max(_maxVertices, vertices + vertices / 2);
    _maxIndices = std::max(_maxIndices, indices + indices / 2);
    auto grow = [this](Batch& b) {
      b.mesh.positions.reserve(_maxVertices);
      b.mesh.normals.reserve(_maxVertices);
      b.mesh.colors.reserve(_maxVertices);
      b.mesh.uvs.reserve(_maxVertices);
      b.mesh.indices.reserve(_maxIndices);
    };
    for (auto& b : _batches) if (b) grow(*b);
    for (auto& b : _freeBatches) if (b) grow(*b);
  }
  out.positions.clear();
  out.normals.clear();
  out.colors.clear();
  out.uvs.clear();
  out.indices.clear();
  out.positions.reserve(_maxVertices);
  out.normals.reserve(_maxVertices);
  out.colors.reserve(_maxVertices);
  out.uvs.reserve(_maxVertices);
  out.indices.reserve(_maxIndices);
  for (const Member& m : batch.members) {
    const Mesh& src = *m.renderer->mesh;
    const Matrix4x4& toWorld = m.localToWorld;
    const Matrix4x4 normalMatrix = Matrix4x4::Transpose(Matrix4x4::Inverse(toWorld));
    const uint32_t base = static_cast<uint32_t>(out.positions.size());
    const size_t n = src.positions.size();
    const bool hasNormals = src.normals.size() == n;
    for (size_t i = 0; i < n; ++i) {
      out.positions.push_back(toWorld.MultiplyPoint3x4(src.positions[i]));
      const Vector3 normal = hasNormals ? normalMatrix.MultiplyVector(src.normals[i]) : Vector3{0, 0, -1};
      out.normals.push_back(normal.normalized());
      if (colors) out.colors.push_back(src.colors.size() == n ? src.colors[i] : Color{1, 1, 1, 1});
      if (uvs) out.uvs.push_back(src.uvs.size() == n ? src.uvs[i] : Vector2{0, 0});
    }
    // A mirroring transform turns the triangles inside out: wind them back so they face outwards.
    const bool mirrored = Determinant3x3(toWorld) < 0;
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
      out.indices.push_back(base + src.indices[i]);
      out.indices.push_back(base + src.indices[mirrored ? i + 2 : i + 1]);
      out.indices.push_back(base + src.indices[mirrored ? i + 1 : i + 2]);
    }
  }
  out.MarkChanged();
}

int StaticBatcher::BatchOf(const MeshRenderer& renderer) const {
  if (!IsBatched(renderer)) return -1;
  for (size_t i = 0; i < _batches.size(); ++i)
    for (const Member& m : _batches[i]->members)
      if (m.renderer == &renderer) return static_cast<int>(i);
  return -1;
}

bool StaticBatcher::IsVisible(int batchIndex, const FrustumPlanes& frustum, int cullingMask) const {
  const Batch& b = batch(batchIndex);
  if (!(cullingMask & (1 << (b.layer & 31)))) return false;
  return frustum.Intersects(b.mesh.bounds());
}

int StaticBatcher::Draw(const Matrix4x4& viewProjection, const FrustumPlanes& frustum, int cullingMask,
                        int* triangles) {
  if (!Renderer::gpuAvailable()) return 0;
  int calls = 0;
  Shader* current = nullptr;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (size_t i = 0; i < _batches.size(); ++i) {
    if (!IsVisible(static_cast<int>(i), frustum, cullingMask)) continue;
    Batch& b = *_batches[i];
    Shader* shader = Shader::Find(b.material->shaderName);
    if (!shader) continue;
    if (shader != current) {
      shader->Use();
      shader->ApplyGlobals();
      shader->Set("u_viewProjection", viewProjection);
      current = shader;
    }
    shader->Set("u_model", Matrix4x4::identity());
    for (const auto& [name, value] : b.material->values()) shader->Set(name, value);
    UploadMeshIfChanged(b.mesh);
    glBindVertexArray(b.mesh.gpu().vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.mesh.gpu().uploadedIndices), GL_UNSIGNED_INT, nullptr);
    ++calls;
    if (triangles) *triangles += static_cast<int>(b.mesh.gpu().uploadedIndices / 3);
  }
  glBindVertexArray(0);
  return calls;
}

void StaticBatcher::Clear() {
  _batches.clear();
  _freeBatches.clear();
  _members.clear();
  _scratch.clear();
  ++_generation;  // renderers marked with the old generation are no longer batched
  if (_generation == 0) ++_generation;
}

}  // namespace engine
