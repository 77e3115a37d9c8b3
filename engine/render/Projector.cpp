/*
 * Keeps a list of the enabled projectors and, when the renderer calls DrawAll for a camera, draws
 * the affected meshes once more with the projector's matrix as an extra uniform. OnEnable and
 * OnDisable maintain the list that DrawAll walks. The product of projectionMatrix and
 * worldToProjectorMatrix serves twice: its planes choose the receivers on the CPU, and the shader
 * gets the same matrix, so both agree on where the projection ends.
 */
#include "engine/render/Projector.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

// Declared by hand, so the signature must match the definition in Renderer.cpp or the link fails.
void UploadMeshGpu(Mesh& mesh);  // the renderer's mesh upload (same vertex layout)

namespace {
std::vector<Projector*>& Enabled() {
  static std::vector<Projector*> projectors;
  return projectors;
}
}  // namespace

const std::vector<Projector*>& Projector::allProjectors() { return Enabled(); }

void Projector::OnEnable() {
  auto& list = Enabled();
  // A second OnEnable must not add a second entry, or DrawAll would blend this projector twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Projector::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Maps x, y and z to -1..1 after the divide by w. Orthographic with size 0.5 and aspect 1.6: the
// half width is 0.8, so x = 0.8 lands on 1. Perspective with near 1 and far 3: depth 1 gives (2 -
// 3) / 1 = -1 and depth 3 gives (6 - 3) / 3 = 1.
Matrix4x4 Projector::projectionMatrix() const {
  const float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-4f);
  const float aspect = std::max(aspectRatio, 1e-4f);
  Matrix4x4 m = Matrix4x4::zero();
  if (orthographic) {
    const float h = std::max(orthographicSize, 1e-4f);
    m(0, 0) = 1 / (h * aspect);
    m(1, 1) = 1 / h;
    m(2, 2) = 2 / (f - n);
    m(2, 3) = -(f + n) / (f - n);
    m(3, 3) = 1;
  } else {
    const float t = 1 / std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::kDeg2Rad);
    m(0, 0) = t / aspect;
    m(1, 1) = t;
    m(2, 2) = (f + n) / (f - n);
    m(2, 3) = -2 * f * n / (f - n);
    // w becomes the distance along +z, the way a projector faces.
    m(3, 2) = 1;
  }
  return m;
}

Matrix4x4 Projector::worldToProjectorMatrix() const {
  return Matrix4x4::Inverse(Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3{1, 1, 1}));
}

// DrawAll repeats these tests instead of calling this, so a change to the layer or bounds rule
// belongs in both. DrawAll also asks for a material, triangles and a place in the camera's view.
bool Projector::Reaches(MeshRenderer& r) const {
  if (!r.isActiveAndEnabled() || !r.mesh) return false;
  if (ignoreLayers & (1 << (r.gameObject().layer & 31))) return false;
  const FrustumPlanes box = FrustumPlanes::FromMatrix(projectionMatrix() * worldToProjectorMatrix());
  return box.Intersects(r.worldBounds());
}

int Projector::DrawAll(const Camera& camera, const Matrix4x4& viewProjection, const FrustumPlanes& frustum) {
  const auto& list = Enabled();
  if (list.empty()) return 0;
  Shader* shader = nullptr;
  int calls = 0;
  for (Projector* p : list) {
    if (!p->isActiveAndEnabled() || p->color.a <= 0) continue;
    const Matrix4x4 toClip = p->projectionMatrix() * p->worldToProjectorMatrix();
    const FrustumPlanes box = FrustumPlanes::FromMatrix(toClip);
    const Vector3 towardProjector = -p->transform().forward();
    for (MeshRenderer* r : MeshRenderer::allRenderers()) {
      if (!r->isActiveAndEnabled() || !r->mesh || !r->material) continue;
      if (p->ignoreLayers & (1 << (r->gameObject().layer & 31))) continue;
      if (!(camera.cullingMask & (1 << (r->gameObject().layer & 31)))) continue;
      Mesh& mesh = *r->mesh;
      if (mesh.triangleCount() == 0) continue;
      const Bounds b = r->worldBounds();
      if (!box.Intersects(b) || !frustum.Intersects(b)) continue;
      // A receiver drawn only through a merged batch has never been uploaded on its own.
      if (!mesh.gpu().vao || mesh.gpu().dirty) UploadMeshGpu(mesh);
      // GL state is set up at the first receiver only, so a camera without receivers changes none
      // of it and the cleanup after the loops is skipped too.
      if (!shader) {
        shader = Shader::Find("projector");
        if (!shader) return calls;
        shader->Use();
        shader->ApplyGlobals();
        shader->Set("u_viewProjection", viewProjection);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // A receiver's surface has the same depth as the pixels it already drew; the offset pulls
        // it slightly nearer so the less-or-equal test passes despite rounding.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -1);
      }
      shader->Set("u_projector", toClip);
      shader->Set("u_towardProjector", towardProjector);
      shader->Set("_Color", p->color);
      shader->Set("u_softness", p->softness);
      shader->Set("u_model", r->transform().localToWorldMatrix());
      glBindVertexArray(mesh.gpu().vao);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.gpu().uploadedIndices), GL_UNSIGNED_INT, nullptr);
      ++calls;
    }
  }
  if (shader) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }
  return calls;
}

void Projector::Describe(TypeInfo<Projector>& t) {
  t.Field("nearClipPlane", &Projector::nearClipPlane)
      .Field("farClipPlane", &Projector::farClipPlane)
      .Field("fieldOfView", &Projector::fieldOfView)
      .Field("aspectRatio", &Projector::aspectRatio)
      .Field("orthographic", &Projector::orthographic)
      .Field("orthographicSize", &Projector::orthographicSize)
      .Field("color", &Projector::color)
      .Field("softness", &Projector::softness)
      .Field("ignoreLayers", &Projector::ignoreLayers);
}

}  // namespace engine

DICHROMA_COMPONENT(engine::Projector, "Projector")
