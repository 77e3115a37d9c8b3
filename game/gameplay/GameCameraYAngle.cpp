/*
 * Sets the rig's yaw once from the difference between the current and the starting horizontal
 * view, keeping pitch and roll; without a view source the yaw is left alone.
 */
#include "game/gameplay/GameCameraYAngle.h"

#include <algorithm>

#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"

void GameCameraYAngle::Describe(engine::TypeInfo<GameCameraYAngle>& t) {
  t.Field("_horizontalCameraFOV", &GameCameraYAngle::_horizontalCameraFOV)
      .Field("_defaultYAngle", &GameCameraYAngle::_defaultYAngle)
      .Field("_minYAngle", &GameCameraYAngle::_minYAngle);
}

DICHROMA_COMPONENT(GameCameraYAngle)

float GameCameraYAngle::YawFor(float defaultYAngle, float minYAngle, float current, float start) {
  // With 29 and 26, 4 extra degrees give 27, and 10 extra give 24, which is raised to 26.
  return std::max(defaultYAngle - 0.5f * (current - start), minYAngle);
}

void GameCameraYAngle::Start() {
  HorizontalCameraFov* fov = _horizontalCameraFOV.Get();
  if (!fov) return;
  engine::Vector3 euler = transform().localEulerAngles();
  euler.y = YawFor(_defaultYAngle, _minYAngle, fov->currentHorizontalFOV(), fov->startHorizontalFOV());
  transform().SetLocalEulerAngles(euler);
}
