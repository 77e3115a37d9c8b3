#pragma once
// HorizontalCameraFov: keeps the horizontal view of the camera at `_horizontalFOV` degrees whatever
// the screen's shape, unless that would make the vertical view narrower than `_minVerticalFOV`; then
// the vertical view holds and the horizontal view widens. Set once, at creation.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/render/Camera.h"

namespace engine {
template <class T>
class TypeInfo;
}

class HorizontalCameraFov : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<HorizontalCameraFov>& t);

  float startHorizontalFOV() const { return _horizontalFOV; }
  float currentHorizontalFOV() const { return _currentHorizontalFOV; }

  // The vertical view (degrees) for a horizontal view and an aspect (width / height), before the
  // minimum applies; and the horizontal view that a vertical view gives.
  static float VerticalForHorizontal(float horizontalDegrees, float aspect);
  static float HorizontalForVertical(float verticalDegrees, float aspect);
  // Applies the rule to a camera with the given aspect.
  void Apply(engine::Camera& camera, float aspect);

  void Awake() override;

  float _horizontalFOV = 115;
  float _minVerticalFOV = 80;

 private:
  float _currentHorizontalFOV = 115;
};
