/*
 * Converts between horizontal and vertical view angles, gives the camera the larger of the derived
 * and the minimum vertical angle, and keeps the horizontal angle that results. Awake does this
 * from the framebuffer size.
 */
#include "game/gameplay/HorizontalCameraFov.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"
#include "engine/data/Reflection.h"
#include "engine/render/Renderer.h"

using engine::Mathf;

void HorizontalCameraFov::Describe(engine::TypeInfo<HorizontalCameraFov>& t) {
  t.Field("_horizontalFOV", &HorizontalCameraFov::_horizontalFOV)
      .Field("_minVerticalFOV", &HorizontalCameraFov::_minVerticalFOV);
}

DICHROMA_COMPONENT(HorizontalCameraFov)

float HorizontalCameraFov::VerticalForHorizontal(float h, float aspect) {
  // Tangents of the half angles scale with the aspect: 90 degrees at aspect 2 gives tan 45° / 2 =
  // 0.5, so about 53.1 degrees.
  return 2 * std::atan(std::tan(h * Mathf::kDeg2Rad / 2) / aspect) * Mathf::kRad2Deg;
}

float HorizontalCameraFov::HorizontalForVertical(float v, float aspect) {
  return 2 * std::atan(aspect * std::tan(v * Mathf::kDeg2Rad / 2)) * Mathf::kRad2Deg;
}

void HorizontalCameraFov::Apply(engine::Camera& camera, float aspect) {
  // With the defaults 115 and 80, aspect 2 derives about 76.3, so 80 is used and the horizontal
  // view becomes about 118.4.
  const float vertical = std::max(VerticalForHorizontal(_horizontalFOV, aspect), _minVerticalFOV);
  camera.fieldOfView = vertical;
  _currentHorizontalFOV = HorizontalForVertical(vertical, aspect);
}

void HorizontalCameraFov::Awake() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  const float aspect = static_cast<float>(engine::Renderer::framebufferWidth()) /
                       static_cast<float>(engine::Renderer::framebufferHeight());
  camera->SetAspect(aspect);
  Apply(*camera, aspect);
}
