/*
 * Keeps the list of enabled cameras and works out the matrices that take world points to the
 * screen and back. OnEnable and OnDisable maintain the list that main searches. The view comes
 * from the Transform and the projection from the lens fields, unless code has set its own; drawing
 * itself is handed to Renderer.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ComponentRegistry.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {



namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

// The list is in order of enabling, so with two tagged cameras the one enabled earlier wins;
// re-enabling a camera moves it to the end.
Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::OnEnable() {
  auto& list = Enabled();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (_customView) return _view;
  const Transform& t = const_cast<Camera*>(this)->transform();
  Matrix4x4 world = Matrix4x4::TRS(t.position(), t.rotation(), Vector3{1, 1, 1});
  // The object's scale is left out above, so scaling it does not distort the view. The z flip
  // turns forward +z into -z: from an unrotated camera at the origin, (0, 0, 5) becomes (0, 0,
  // -5).
  return Matrix4x4::Scale(Vector3{1, 1, -1}) * Matrix4x4::Inverse(world);
}

Matrix4x4 Camera::projectionMatrix() const {
  if (_customProjection) return _projection;
  Matrix4x4 p = Matrix4x4::Perspective(fieldOfView, _aspect, nearClipPlane, farClipPlane);
  if (!_oblique) return p;
  return CalculateObliqueMatrix(p, _obliquePlane);
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Matrix4x4& projection, Vector4 c) {
  // The clip-space corner opposite the clip plane, taken back to camera space; the new third row
  // puts the near plane on `c` and keeps that corner on the far plane.
  auto sgn = [](float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); };
  const Vector4 q = Matrix4x4::Inverse(projection) * Vector4{sgn(c.x), sgn(c.y), 1.0f, 1.0f};
  const float dot = c.x * q.x + c.y * q.y + c.z * q.z + c.w * q.w;
  // Scaling the plane changes dot and s in step, so it need not be normalised. With last rows (0,
  // 0, -2, -3) and (0, 0, -1, 0) and plane (0, 0, -1, -1), q is (0, 0, -1, 1/3), dot 2/3 and s 3,
  // which gives (0, 0, -2, -3) again: that plane was already the near plane.
  const float s = 2.0f / dot;
  Matrix4x4 p = projection;
  const Vector4 row3 = p.GetRow(3);
  p(2, 0) = c.x * s - row3.x;
  p(2, 1) = c.y * s - row3.y;
  p(2, 2) = c.z * s - row3.z;
  p(2, 3) = c.w * s - row3.w;
  return p;
}

void Camera::SetObliqueNearPlane(Vector4 plane) {
  _oblique = true;
  // A custom projection takes precedence in projectionMatrix, so it must be cleared for the plane
  // to have an effect.
  _customProjection = false;
  _obliquePlane = plane;
}

void Camera::SetProjectionMatrix(const Matrix4x4& projection) {
  _customProjection = true;
  _projection = projection;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& view) {
  _customView = true;
  _view = view;
}

namespace {
Camera* g_current = nullptr;
}

Camera* Camera::current() { return g_current; }
void Camera::SetCurrent(Camera* camera) { g_current = camera; }

void Camera::Render() { Renderer::Instance().RenderCamera(*this); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Matrix4x4 view = worldToCameraMatrix();
  const Vector3 cam = view.MultiplyPoint3x4(world);
  const Vector3 ndc = projectionMatrix().MultiplyPoint(cam);
  return Vector3{ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -cam.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // Uses the field of view and aspect, not projectionMatrix. At 90 degrees, aspect 2 and v = (1,
  // 0.5, 10), halfH is 10 and halfW 20, giving (20, 0, -10) in camera space.
  const float halfH = std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f) * v.z;
  const float halfW = halfH * _aspect;
  const Vector3 cam{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, -v.z};
  return Matrix4x4::Inverse(worldToCameraMatrix()).MultiplyPoint3x4(cam);
}

}  // namespace engine
