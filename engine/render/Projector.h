#pragma once
// Projector: casts a soft dark (or any colour) ellipse along its object's forward axis (local +z)
// onto the meshes inside its frustum: a blob shadow without a shadow map.
//
//   auto* p = go->AddComponent<Projector>();
//   go->transform().SetRotation(Quaternion::Euler(90, 0, 0));   // forward points down
//   p->orthographicSize = 0.3f; p->aspectRatio = 1.6f;          // half height, width / height
//   p->nearClipPlane = 0; p->farClipPlane = 1.2f;               // reach along forward
//   p->color = Color{0, 0, 0, 0.45f};                           // alpha is the strength
//   p->ignoreLayers = 1 << 8;                                    // never on these layers
//
// Each frame and camera, every enabled mesh renderer whose bounds meet both the projector's and
// the camera's frustum (and whose layer is not ignored) is drawn once more with the "projector"
// shader, blended over what is there: the ellipse fades at its rim (`softness`) and only surfaces
// facing the projector receive it. One extra draw call per receiver, usually one or two.
#include <cstdint>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

template <class T>
class TypeInfo;
class Camera;
class MeshRenderer;
struct FrustumPlanes;

class Projector : public Behaviour {
 public:
  static void Describe(TypeInfo<Projector>& t);
  bool ReceivesFrameCalls() const override { return false; }

  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  float fieldOfView = 60.0f;  // degrees, vertical; used unless orthographic
  float aspectRatio = 1.0f;   // width / height
  bool orthographic = true;
  float orthographicSize = 0.5f;  // half height of the orthographic box
  Color color{0, 0, 0, 0.5f};
  float softness = 0.6f;  // 0 hard rim .. 1 fades from the centre
  int ignoreLayers = 0;

  // Projector space (forward = +z) to clip space, and world to projector space (unit scale).
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToProjectorMatrix() const;
  // Whether a renderer receives this projector now (layer, bounds against the projector frustum).
  bool Reaches(MeshRenderer& renderer) const;

  static const std::vector<Projector*>& allProjectors();
  // The renderer's hook: draws every enabled projector for one camera; returns the draw calls.
  static int DrawAll(const Camera& camera, const Matrix4x4& viewProjection, const FrustumPlanes& frustum);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
