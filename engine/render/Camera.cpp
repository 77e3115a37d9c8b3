#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ComponentRegistry.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"

namespace engine {



namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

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
  const Transform& t = const_cast<Camera*>(this)->transform();
  Matrix4x4 world = Matrix4x4::TRS(t.position(), t.rotation(), Vector3{1, 1, 1});
  return Matrix4x4::Scale(Vector3{1, 1, -1}) * Matrix4x4::Inverse(world);
}

Matrix4x4 Camera::projectionMatrix() const {
  Matrix4x4 p = Matrix4x4::Perspective(fieldOfView, _aspect, nearClipPlane, farClipPlane);
  if (!_oblique) return p;
  // Oblique near plane (Lengyel): replace the third row so the near plane is the clip plane.
  const Vector4 c = _obliquePlane;
  auto sgn = [](float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); };
  Vector4 q{(sgn(c.x) + p(0, 2)) / p(0, 0), (sgn(c.y) + p(1, 2)) / p(1, 1), -1.0f,
            (1.0f + p(2, 2)) / p(2, 3)};
  const float dot = c.x * q.x + c.y * q.y + c.z * q.z + c.w * q.w;
  const float s = 2.0f / dot;
  p(2, 0) = c.x * s;
  p(2, 1) = c.y * s;
  p(2, 2) = c.z * s + 1.0f;
  p(2, 3) = c.w * s;
  return p;
}

void Camera::SetObliqueNearPlane(Vector4 plane) {
  _oblique = true;
  _obliquePlane = plane;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Matrix4x4 view = worldToCameraMatrix();
  const Vector3 cam = view.MultiplyPoint3x4(world);
  const Vector3 ndc = projectionMatrix().MultiplyPoint(cam);
  return Vector3{ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -cam.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const float halfH = std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f) * v.z;
  const float halfW = halfH * _aspect;
  const Vector3 cam{(v.x * 2 - 1) * halfW, (v.y * 2 - 1) * halfH, -v.z};
  return Matrix4x4::Inverse(worldToCameraMatrix()).MultiplyPoint3x4(cam);
}

}  // namespace engine
