#pragma once
// ReflectionPlane: makes a flat surface (the water under the level) a mirror. Whenever a camera is
// about to draw the surface, a hidden companion camera draws the scene mirrored about the surface
// into a texture of half the screen size (kTextureDivisor), bilinear filtered, clipped by an oblique near plane so nothing under
// the surface shows; the surface's shared material reads that texture as "_MainTex".
//
// The plane passes through the object's position; its normal is minus the object's forward axis
// (a quad built facing -z, turned 90 degrees about x, faces up). Companions draw `_reflectLayers`
// without layer 4 ("Water"), so the surface never draws itself.
//
//   ReflectionPlane::CalculateReflectionMatrix(plane)   // mirror about (a, b, c, d)
//   ReflectionPlane::CameraSpacePlane(view, p, n, 1, offset)  // the oblique clip plane
//   reflectionCameraFor(camera), reflectionCameraCount(), reflectionTexture()  (tools and tests)
//
// Companions and the texture are made on first use and live until the component is switched off
// (then both are destroyed; the next draw makes them again). The texture keeps its size when the
// screen size changes. A companion drawing from inside another reflection is refused, so two
// mirrors facing each other cannot recurse.
#include <map>
#include <memory>

#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
class Camera;
class MeshRenderer;
class RenderTexture;
}  // namespace engine

class ReflectionPlane : public engine::Behaviour {
 public:
  static constexpr int kNeverReflectedLayer = 4;
  static constexpr int kTextureDivisor = 2;  // the reflection texture is the screen size / this
  static constexpr float kCompanionDepth = -100;

  static void Describe(engine::TypeInfo<ReflectionPlane>& t);
  bool ReceivesFrameCalls() const override { return false; }

  // Rows: (1-2a², -2ab, -2ac, -2ad), (-2ab, 1-2b², -2bc, -2bd), (-2ac, -2bc, 1-2c², -2cd), (0, 0, 0, 1).
  static engine::Matrix4x4 CalculateReflectionMatrix(engine::Vector4 plane);
  // The plane through `position` + `normal` × `clipPlaneOffset`, in the camera space of
  // `worldToCamera`, facing `sideSign` × the normal: (m, -q·m).
  static engine::Vector4 CameraSpacePlane(const engine::Matrix4x4& worldToCamera, engine::Vector3 position,
                                          engine::Vector3 normal, float sideSign, float clipPlaneOffset);

  engine::Camera* reflectionCameraFor(const engine::Camera& camera) const;
  int reflectionCameraCount() const { return static_cast<int>(_reflectionCameras.size()); }
  engine::RenderTexture* reflectionTexture() const { return _reflectionTexture.get(); }

  void OnWillRenderObject() override;
  void OnDisable() override;

  engine::Ref<engine::MeshRenderer> _renderer;
  float _clipPlaneOffset = 0.07f;
  int _reflectLayers = -1;  // all layers

 private:
  engine::Camera* CreateReflectionObjects(engine::Camera& current);
  // Drawing camera's instance number -> its companion.
  std::map<int, engine::Ref<engine::Camera>> _reflectionCameras;
  std::shared_ptr<engine::RenderTexture> _reflectionTexture;
};
