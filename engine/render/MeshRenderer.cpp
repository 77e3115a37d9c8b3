/*
 * Keeps the process-wide list of enabled mesh renderers and computes their world-space boxes.
 * OnEnable and OnDisable add and remove the component, and allRenderers exposes the list.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/base/ComponentRegistry.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"

namespace engine {



namespace {
std::vector<MeshRenderer*>& Enabled() {
  static std::vector<MeshRenderer*> renderers;
  return renderers;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return Enabled(); }

// The flag keeps a renderer listed once without searching the list (a level lists thousands).
void MeshRenderer::OnEnable() {
  if (_listed) return;
  Enabled().push_back(this);
  _listed = true;
}

void MeshRenderer::OnDisable() {
  auto& list = Enabled();
  // Removal keeps the others in order but shifts them, so a loop over allRenderers() must not
  // disable renderers as it goes.
  if (_listed) list.erase(std::remove(list.begin(), list.end(), this), list.end());
  _listed = false;
  _visible = false;
}

Bounds MeshRenderer::worldBounds() {
  if (!mesh) return Bounds{transform().position(), transform().position()};
  const Bounds& b = mesh->bounds();
  const Matrix4x4& m = transform().localToWorldMatrix();
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: 5 means max x, min y, max z. All eight are needed because
    // under rotation any of them can become an extreme.
    const Vector3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    const Vector3 w = m.MultiplyPoint3x4(corner);
    lo = Vector3{std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = Vector3{std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  return Bounds{lo, hi};
}

}  // namespace engine
