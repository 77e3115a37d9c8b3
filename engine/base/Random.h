#pragma once
// Random: the game's one seedable random stream (PCG32), the same on every platform and build.
//
//   Random::InitState(seed)      restart the stream (the runtime starts it with seed 0)
//   Random::value()              float in [0, 1], both ends included
//   Random::Range(0.5f, 2.0f)    float in [min, max], both ends included
//   Random::Range(0, 10)         int in [min, max), max excluded; min when max <= min
//   Random::insideUnitCircle()   point in the unit disc
//   Random::onUnitSphere()       point on the unit sphere
//   Random::state() / SetState() the whole generator state, to save and restore a stream
#include <cstdint>

#include "engine/base/Math.h"

namespace engine {

struct RandomState {
  uint64_t state = 0;
  uint64_t increment = 1;
};

class Random {
 public:
  static void InitState(uint32_t seed);
  static float value();
  static float Range(float min, float max);
  static int Range(int min, int max);
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Vector3 insideUnitSphere();
  static RandomState state();
  static void SetState(RandomState s);
  // Next raw 32-bit output.
  static uint32_t NextUInt();
};

}  // namespace engine
