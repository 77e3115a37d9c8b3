/*
 * Draws the scene a second time, mirrored, just before a camera draws the surface. Each drawing
 * camera gets its own companion, looked up by instance number, while all companions of one plane
 * share a single texture. For each draw the companion copies the camera's settings, then receives
 * a mirrored view and a projection clipped at the surface, and renders at once. A file-wide flag
 * stops nested reflections, and switching the component off releases what the draws created.
 */
#include "game/effects/ReflectionPlane.h"

#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

using engine::Camera;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

void ReflectionPlane::Describe(engine::TypeInfo<ReflectionPlane>& t) {
  t.Field("_renderer", &ReflectionPlane::_renderer)
      .Field("_clipPlaneOffset", &ReflectionPlane::_clipPlaneOffset)
      .Field("_reflectLayers", &ReflectionPlane::_reflectLayers);
}

DICHROMA_COMPONENT(ReflectionPlane)

namespace {
// True while a companion draws: a surface seen in a reflection does not reflect again.
bool g_insideReflection = false;
}  // namespace

// Builds the mirror matrix for the plane ax + by + cz + d = 0; (a, b, c) must have length 1 or the
// result also scales. Example: the plane y = 2 is (0, 1, 0, -2), giving r(1,1) = -1 and r(1,3) =
// 4, so a point at y = 5 goes to -5 + 4 = -1, as far below the plane as it was above.
Matrix4x4 ReflectionPlane::CalculateReflectionMatrix(Vector4 p) {
  Matrix4x4 r;
  r(0, 0) = 1 - 2 * p.x * p.x;
  r(0, 1) = -2 * p.x * p.y;
  r(0, 2) = -2 * p.x * p.z;
  r(0, 3) = -2 * p.w * p.x;
  r(1, 0) = -2 * p.y * p.x;
  r(1, 1) = 1 - 2 * p.y * p.y;
  r(1, 2) = -2 * p.y * p.z;
  r(1, 3) = -2 * p.w * p.y;
  r(2, 0) = -2 * p.z * p.x;
  r(2, 1) = -2 * p.z * p.y;
  r(2, 2) = 1 - 2 * p.z * p.z;
  r(2, 3) = -2 * p.w * p.z;
  r(3, 0) = 0;
  r(3, 1) = 0;
  r(3, 2) = 0;
  r(3, 3) = 1;
  return r;
}

Vector4 ReflectionPlane::CameraSpacePlane(const Matrix4x4& worldToCamera, Vector3 position, Vector3 normal,
                                          float sideSign, float clipPlaneOffset) {
  const Vector3 offsetPosition = position + normal * clipPlaneOffset;
  const Vector3 q = worldToCamera.MultiplyPoint(offsetPosition);
  // Normalizing comes before the sign, so m has length 1 for a sideSign of 1 or -1. The w part
  // below, -q·m, makes the plane equation zero at q, the offset point.
  const Vector3 m = worldToCamera.MultiplyVector(normal).normalized() * sideSign;
  return Vector4{m.x, m.y, m.z, -Vector3::Dot(q, m)};
}

Camera* ReflectionPlane::reflectionCameraFor(const Camera& camera) const {
  auto it = _reflectionCameras.find(camera.GetInstanceID());
  return it == _reflectionCameras.end() ? nullptr : it->second.Get();
}

void ReflectionPlane::OnWillRenderObject() {
  engine::MeshRenderer* renderer = _renderer.Get();
  // The material is required because the reflection reaches the screen only through its texture.
  if (!isActiveAndEnabled() || !renderer || !renderer->material || !renderer->isActiveAndEnabled()) return;
  Camera* current = Camera::current();
  // While a companion renders, other mirrors in its view get this same call; they leave here and
  // keep the picture they already have.
  if (!current || g_insideReflection) return;

  Camera* companion = CreateReflectionObjects(*current);
  if (!companion) return;
  companion->depth = kCompanionDepth;

  const Vector3 pos = transform().position();
  const Vector3 normal = -transform().forward();

  // Copied on every draw, not just at creation, so later changes to the camera carry over to its
  // companion.
  companion->clearFlags = current->clearFlags;
  companion->backgroundColor = current->backgroundColor;
  companion->farClipPlane = current->farClipPlane;
  companion->nearClipPlane = current->nearClipPlane;
  companion->fieldOfView = current->fieldOfView;
  companion->SetAspect(current->aspect());

  // Moves the mirror plane along the normal by the clip offset. For a surface at y = 0 facing up
  // with offset 0.07, d = -0.07, so a camera at y = 5 is mirrored to y = -5 + 0.14 = -4.86.
  const float d = -Vector3::Dot(normal, pos) - _clipPlaneOffset;
  const Vector4 reflectionPlane{normal.x, normal.y, normal.z, d};
  const Matrix4x4 reflection = CalculateReflectionMatrix(reflectionPlane);
  // The reflection stands on the right, so world points are mirrored first and then taken into the
  // camera's space.
  companion->SetWorldToCameraMatrix(current->worldToCameraMatrix() * reflection);

  // Needs the mirrored view set just above, since the clip plane must be in the companion's space,
  // not the drawing camera's. It uses the same offset as the mirror plane, so the two coincide.
  const Vector4 clipPlane = CameraSpacePlane(companion->worldToCameraMatrix(), pos, normal, 1.0f, _clipPlaneOffset);
  companion->SetProjectionMatrix(Camera::CalculateObliqueMatrix(current->projectionMatrix(), clipPlane));

  // Mirroring reverses the winding of triangles, so front and back faces swap. The setting is
  // toggled from its current value, not forced on, and put back after the render.
  const bool culling = engine::Renderer::invertCulling();
  engine::Renderer::SetInvertCulling(!culling);
  engine::Transform& companionTransform = companion->transform();
  const Vector3 cameraPosition = current->transform().position();
  const Vector3 euler = current->transform().eulerAngles();
  companionTransform.SetPosition(reflection.MultiplyPoint(cameraPosition));
  companionTransform.SetEulerAngles(Vector3{-euler.x, euler.y, euler.z});
  g_insideReflection = true;
  companion->Render();
  g_insideReflection = false;
  companionTransform.SetPosition(cameraPosition);
  engine::Renderer::SetInvertCulling(culling);
}

// Returns the companion for this camera, making the texture and the companion when they do not
// exist yet. The texture comes first because a new companion takes it as its target.
Camera* ReflectionPlane::CreateReflectionObjects(Camera& current) {
  if (!_reflectionTexture) {
    // Half the screen's size, filtered: sharp enough not to stair-step at 1080p, a quarter of the
    // pixels to fill.
    _reflectionTexture = std::make_shared<engine::RenderTexture>(engine::Renderer::framebufferWidth() / kTextureDivisor,
                                                                 engine::Renderer::framebufferHeight() / kTextureDivisor, 16);
    _reflectionTexture->filterMode = engine::TextureFilterMode::Bilinear;
    _reflectionTexture->name = "__WaterReflection" + std::to_string(GetInstanceID());
    if (engine::MeshRenderer* renderer = _renderer.Get(); renderer && renderer->material)
      renderer->material->SetTexture("_MainTex", _reflectionTexture);
  }
  auto it = _reflectionCameras.find(current.GetInstanceID());
  if (it != _reflectionCameras.end()) {
    if (Camera* companion = it->second.Get()) return companion;
    _reflectionCameras.erase(it);  // destroyed by someone else: make a new one
  }
  const std::string name = "Reflection Camera id" + std::to_string(GetInstanceID()) + " for " +
                           std::to_string(current.GetInstanceID());
  engine::GameObject* go = engine::GameObject::Create(name, gameObject().scene());
  go->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  Camera* companion = go->AddComponent<Camera>();
  companion->SetEnabled(false);  // drawn only when asked, never by the frame's camera list
  companion->targetTexture = _reflectionTexture;
  // Clears bit 4 of the mask: with the default -1 (all bits set), removing 1 << 4 = 16 leaves
  // every other layer on. The mask is read only here, so a later change to _reflectLayers affects
  // only companions made afterwards.
  companion->cullingMask = _reflectLayers & ~(1 << kNeverReflectedLayer);
  // emplace does not overwrite an existing key, so a dead entry has to be erased above before this
  // can store the new companion.
  _reflectionCameras.emplace(current.GetInstanceID(), engine::Ref<Camera>(companion));
  return companion;
}

void ReflectionPlane::OnDisable() {
  if (_reflectionTexture) {
    // The material is shared, so its texture is cleared only if it is still this plane's own;
    // another texture set there since is left alone.
    if (engine::MeshRenderer* renderer = _renderer.Get();
        renderer && renderer->material && renderer->material->GetTexture("_MainTex") == _reflectionTexture.get())
      renderer->material->SetTexture("_MainTex", nullptr);
    _reflectionTexture->Release();
    _reflectionTexture.reset();
  }
  // Each companion lives on an object created just for it, so the whole object is destroyed, not
  // only the camera.
  for (auto& [cameraId, companion] : _reflectionCameras)
    if (Camera* c = companion.Get()) engine::Object::Destroy(&c->gameObject());
  _reflectionCameras.clear();
}
