#pragma once
// GlobalEffects: per-scene shared effects. Publishes four uniform random numbers in [0, 1] as the
// global shader vector "_Random01" at the first frame and then every `UPDATE_INTERVAL` frames, so
// shaders can vary (sparkle, flicker) without each material drawing its own.
#include "engine/base/Math.h"
#include "game/core/Singleton.h"

namespace engine {
template <class T>
class TypeInfo;
}

class GlobalEffects : public Singleton<GlobalEffects> {
 public:
  static void Describe(engine::TypeInfo<GlobalEffects>& t);
  static constexpr int UPDATE_INTERVAL = 10;
  engine::Vector4 cachedRandomVector() const { return _cachedRandomVector; }
  void Update() override;

 private:
  engine::Vector4 _cachedRandomVector{0, 0, 0, 0};
  int _frameCounter = 0;
};
