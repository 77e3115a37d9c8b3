#pragma once
// GameCameraAngle: pitches the camera toward the player after every frame's updates, within
// [−`_maxAngle`, −`_minAngle`] degrees around `_offset`, easing by frame time × `_smooth`.
#include "engine/base/Component.h"
#include "engine/base/Object.h"

namespace engine {
template <class T>
class TypeInfo;
}

class GameCameraAngle : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<GameCameraAngle>& t);
  void LateUpdate() override;
  float angle() const { return _angle; }

  engine::Ref<engine::Transform> _playerNode;
  float _minAngle = -5;
  float _maxAngle = 15;
  float _smooth = 0.4f;
  float _offset = -5;

 private:
  float _angle = -5;
  bool _started = false;
};
