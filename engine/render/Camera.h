#pragma once
// Camera: a perspective view of the world, drawn in order of `depth` (lowest first). The camera looks
// along its Transform's forward (+z), y up, like the rest of the engine; field of view is vertical,
// in degrees. Cameras draw the layers in `cullingMask` and clear as `clearFlags` says.
//
//   Camera* cam = go->AddComponent<Camera>();
//   cam->fieldOfView = 40; cam->nearClipPlane = 0.3f; cam->farClipPlane = 200;
//   Camera::main();   // the first enabled camera whose object is tagged "MainCamera"
//   cam->SetObliqueNearPlane(plane);  // clip at a plane (water reflections)
//   cam->targetTexture = rt;          // draw into a render texture instead of the screen
//   cam->Render();                    // draw now (also a disabled camera: reflection companions)
//   Camera::current();                // the camera being drawn (set during will-render notifications)
//   cam->SetWorldToCameraMatrix(m);   // view set by code until ResetWorldToCameraMatrix()
//   cam->SetProjectionMatrix(m);      // projection set by code until ResetProjectionMatrix()
// Image effects (ImageEffect.h) on the camera's object post-process what it draws, in component order.
#include <memory>
#include <vector>

#include "engine/base/Component.h"
#include "engine/base/Math.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <class T>
class TypeInfo;
class RenderTexture;

class Camera : public Behaviour {
 public:
  static void Describe(TypeInfo<Camera>& t);
  // Drawn by the renderer; no per-frame update calls.
  bool ReceivesFrameCalls() const override { return false; }
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int cullingMask = -1;  // all layers
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

  static Camera* main();
  static const std::vector<Camera*>& allCameras();  // enabled cameras, in no particular order
  // The camera the renderer is drawing; null outside a camera's drawing.
  static Camera* current();
  static void SetCurrent(Camera* camera);  // the renderer's; tests set it to drive will-render code

  // Draws this camera now, into its target texture (or the screen), whether enabled or not. Does
  // nothing without a GPU.
  void Render();

  // Aspect (width / height) of what it draws into; set by the renderer from the screen or target.
  float aspect() const { return _aspect; }
  void SetAspect(float a) { _aspect = a > 0 ? a : 1; }

  Matrix4x4 worldToCameraMatrix() const;  // view matrix (camera space looks down -z, OpenGL style)
  Matrix4x4 projectionMatrix() const;     // the one set by code, else the oblique one when set
  // Replaces the near plane by `clipPlane` (camera space, x*a + y*b + z*c + d = 0) — oblique clipping.
  void SetObliqueNearPlane(Vector4 clipPlaneCameraSpace);
  void SetProjectionMatrix(const Matrix4x4& projection);
  void ResetProjectionMatrix() { _oblique = false; _customProjection = false; }
  void SetWorldToCameraMatrix(const Matrix4x4& view);
  void ResetWorldToCameraMatrix() { _customView = false; }
  // `projection` with its near plane replaced by `clipPlane` (camera space); Lengyel's method, so
  // depth still runs 0..1 from the clip plane to the far plane.
  static Matrix4x4 CalculateObliqueMatrix(const Matrix4x4& projection, Vector4 clipPlaneCameraSpace);

  Vector3 WorldToViewportPoint(Vector3 world) const;  // x, y in [0,1] on screen, z = distance
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;  // z = distance from the camera

  void OnEnable() override;
  void OnDisable() override;

 private:
  float _aspect = 16.0f / 9.0f;
  bool _oblique = false;
  Vector4 _obliquePlane{0, 0, 0, 0};
  bool _customProjection = false;
  Matrix4x4 _projection;
  bool _customView = false;
  Matrix4x4 _view;
};

}  // namespace engine
