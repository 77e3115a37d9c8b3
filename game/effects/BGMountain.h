#pragma once
// BGMountain: background mountains that rise into place when the scene starts. Whenever it is
// switched on, the mountain mesh (`_mesh`, usually a child) is put at local position
// `_startOffset` and rises: each frame, while less than `_introDuration` seconds of game time have
// passed, its local position is `_startOffset` × (1 − c), c being `_animationCurve` at the elapsed
// fraction (clamped to 0..1); then it settles at the local origin. The rise follows the time scale
// (it stops while the game is paused).
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Component.h"
#include "engine/base/Object.h"
#include "engine/base/Sequence.h"

namespace engine {
template <class T>
class TypeInfo;
}

class BGMountain : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<BGMountain>& t);
  void OnEnable() override;

  engine::Ref<engine::Transform> _mesh;
  engine::Vector3 _startOffset{0, -5, 0};
  float _introDuration = 2;
  engine::AnimationCurve _animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

 private:
  engine::Sequence Rise();
};
