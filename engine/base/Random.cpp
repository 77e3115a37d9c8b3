// PCG32 (O'Neill): 64-bit state, 32-bit output; the same sequence on every platform. Floats are
// built from integer bits and sqrt only, which IEEE arithmetic rounds the same everywhere.
#include "engine/base/Random.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kStream = 0xda3e39cb94b95bdbULL;
RandomState g_state;

uint32_t Next() {
  uint64_t old = g_state.state;
  g_state.state = old * kMultiplier + g_state.increment;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Uniform in [-1, 1].
float Signed() { return Random::value() * 2.0f - 1.0f; }
}  // namespace

void Random::InitState(uint32_t seed) {
  g_state.state = 0;
  g_state.increment = (kStream << 1u) | 1u;
  Next();
  g_state.state += seed;
  Next();
}

uint32_t Random::NextUInt() { return Next(); }

float Random::value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  uint32_t threshold = (0u - range) % range;  // rejects the biased low end
  for (;;) {
    uint32_t r = Next();
    if (r >= threshold) return static_cast<int>(static_cast<int64_t>(min) + r % range);
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p{Signed(), Signed()};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p{Signed(), Signed(), Signed()};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p{Signed(), Signed(), Signed()};
    float sq = p.sqrMagnitude();
    if (sq > 1e-4f && sq <= 1.0f) return p / std::sqrt(sq);
  }
}

RandomState Random::state() { return g_state; }
void Random::SetState(RandomState s) {
  s.increment |= 1u;
  g_state = s;
}

namespace {
// The stream starts seeded with 0 even before the first runtime reset.
const bool g_seeded = (Random::InitState(0), true);
}  // namespace

}  // namespace engine
