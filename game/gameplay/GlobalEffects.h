#pragma once
// GlobalEffects: per-scene shared effects. Publishes four uniform random numbers in [0, 1] as the
// global shader vector "_Random01" at the first frame and then every `UPDATE_INTERVAL` frames, so
// shaders can vary (sparkle, flicker) without each material drawing its own.
//
//   circlePS()   the shared burst particle system of the pickups (scene data `_circlePS`; may be
//                empty, and then pickups emit nothing)
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeInfo;
}

class GlobalEffects : public Singleton<GlobalEffects> {
 public:
  static void Describe(engine::TypeInfo<GlobalEffects>& t);
  static constexpr int UPDATE_INTERVAL = 10;
  engine::Vector4 cachedRandomVector() const { return _cachedRandomVector; }
  engine::ParticleSystem* circlePS() const { return _circlePS.Get(); }
  void SetCirclePS(engine::ParticleSystem* ps) { _circlePS = ps; }
  void Update() override;

 private:
  engine::Vector4 _cachedRandomVector{0, 0, 0, 0};
  int _frameCounter = 0;
  engine::Ref<engine::ParticleSystem> _circlePS;
};
