#pragma once
// GameCameraYAngle: turns the camera rig's yaw at the first frame so a wider-than-planned view (a
// very wide screen) looks less far ahead: yaw = max(`_defaultYAngle` − half the extra horizontal
// view, `_minYAngle`), in degrees.
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "game/gameplay/HorizontalCameraFov.h"

namespace engine {
template <class T>
class TypeInfo;
}

class GameCameraYAngle : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<GameCameraYAngle>& t);
  static float YawFor(float defaultYAngle, float minYAngle, float currentHorizontalFov, float startHorizontalFov);
  void Start() override;

  engine::Ref<HorizontalCameraFov> _horizontalCameraFOV;
  float _defaultYAngle = 29;
  float _minYAngle = 26;
};
