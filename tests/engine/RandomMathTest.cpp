// Random stream determinism and the math helpers the game's rules rely on.
#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

TEST(Random, SameSeedSameStreamAndKnownValues) {
  Random::InitState(42);
  std::vector<uint32_t> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::NextUInt());
  Random::InitState(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::NextUInt(), first[static_cast<size_t>(i)]);
  // Even a neighbouring seed must change the very first output, not only later ones.
  Random::InitState(43);
  EXPECT_NE(Random::NextUInt(), first[0]);

  // The generator is PCG32: seeded like the reference demo (seed 42, stream 54) it gives the
  // reference outputs. A change here changes every recorded run and replay.
  const uint64_t inc = (54u << 1u) | 1u;
  // With inc = 109 this is (109 + 42) * multiplier + 109, wrapping modulo 2^64. The state is set
  // directly, so the check covers the generator itself and not how InitState picks its stream.
  const uint64_t seeded = (inc + 42u) * 6364136223846793005ULL + inc;
  Random::SetState({seeded, inc});
  EXPECT_EQ(Random::NextUInt(), 0xa15c02b7u);
  EXPECT_EQ(Random::NextUInt(), 0x7b47f409u);
  EXPECT_EQ(Random::NextUInt(), 0xba1d3330u);

  Random::InitState(0);
  // Saved after seeding but before any draw, so restoring it must replay a and then b. Declarators
  // are evaluated left to right, which makes a the first draw.
  RandomState saved = Random::state();
  uint32_t a = Random::NextUInt(), b = Random::NextUInt();
  Random::SetState(saved);
  EXPECT_EQ(Random::NextUInt(), a);
  EXPECT_EQ(Random::NextUInt(), b);
}

TEST(Random, RangesKeepTheirBounds) {
  Random::InitState(7);
  // Records which integers came up. Without it, a generator stuck at 0 would pass the bounds
  // checks.
  bool seen[3] = {};
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "the int maximum is excluded";
    seen[v] = true;
    float f = Random::Range(-2.0f, 5.0f);
    ASSERT_GE(f, -2.0f);
    // The float range may return its maximum, unlike the int range above.
    ASSERT_LE(f, 5.0f);
    float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  // An empty or reversed int range returns its first argument instead of failing or swapping the
  // bounds. In the range from -3 to -2, only -3 is possible.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(Mathf, RoundingAndAngles) {
  struct {
    float v;
    int rounded;
  } rounding[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4999f, 2}, {2.5001f, 3}};
  for (auto c : rounding) EXPECT_EQ(Mathf::RoundToInt(c.v), c.rounded) << c.v;
  // Rounds towards minus infinity, where a plain cast to int would give 0.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);

  // The delta is the shortest signed turn with full turns dropped: 350 to 10 is +20, not -340, and
  // 720 to 30 is +30.
  struct {
    float a, b, delta;
  } angles[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {720, 30, 30}};
  for (auto c : angles) EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << " -> " << c.b;
  // Half of the +20 turn is added to 350. The result is left at 360 and not wrapped to 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);

  EXPECT_NEAR(Mathf::Repeat(-1.0f, 3.0f), 2.0f, 1e-6f);
  // Climbs to 3, then comes back by the remaining 1, giving 2.
  EXPECT_NEAR(Mathf::PingPong(4.0f, 3.0f), 2.0f, 1e-6f);
  // A range of zero width gives 0 instead of dividing by zero.
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
  float x = 0.0f, velocity = 0.0f;
  // Covers five simulated seconds, far longer than the 0.3 smoothing time. The velocity is carried
  // from call to call by reference and must not be reset within one motion.
  for (int i = 0; i < 300; ++i) {
    x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, 1000.0f, 1.0f / 60);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  // maxSpeed caps the speed.
  x = 0.0f;
  velocity = 0.0f;
  // A single step of one second at a maximum speed of 1 may cover at most 1 of the 100 units.
  x = Mathf::SmoothDamp(x, 100.0f, velocity, 0.1f, 1.0f, 1.0f);
  EXPECT_LE(x, 1.0f + 1e-4f);
}

TEST(Quaternion, EulerRoundTripsAndRotates) {
  Vector3 eulers[] = {{0, 0, 90}, {30, 45, 60}, {10, 200, 300}, {0, 90, 0}, {359, 1, 0}};
  for (Vector3 e : eulers) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    // Compares rotations rather than angles, since different Euler triples can describe the same
    // rotation.
    EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  // z first, then x, then y.
  Quaternion q = Quaternion::Euler(90, 90, 0);
  // The right-hand factor is applied first, so this turns about x and then about y.
  Quaternion composed = Quaternion::AngleAxis(90, Vector3::up()) * Quaternion::AngleAxis(90, Vector3::right());
  EXPECT_LT(Quaternion::Angle(q, composed), 0.01f);

  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::forward()) * Vector3::right(), Vector3::up());
  Quaternion r = Quaternion::Euler(10, 20, 30);
  EXPECT_EQ(Quaternion::Inverse(r) * (r * Vector3(1, 2, 3)), Vector3(1, 2, 3));
  Quaternion look = Quaternion::LookRotation(Vector3(1, 0, 1));
  // The direction passed in has length sqrt(2), so the result is compared with its normalized
  // form.
  EXPECT_EQ(look * Vector3::forward(), Vector3(1, 0, 1).normalized());
  EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f),
                              Quaternion::Euler(0, 45, 0)),
            0.01f);
}

TEST(Matrix4x4, TransformsAndInverts) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 0, 90), {2, 2, 2});
  // Scale, then rotation, then translation: (1,0,0) becomes (2,0,0), then (0,2,0), then (1,4,3).
  // MultiplyVector leaves out the translation and stops at (0,2,0).
  EXPECT_EQ(m.MultiplyPoint(Vector3(1, 0, 0)), Vector3(1, 4, 3));
  EXPECT_EQ(m.MultiplyVector(Vector3(1, 0, 0)), Vector3(0, 2, 0));
  Matrix4x4 inv = Matrix4x4::Inverse(m);
  EXPECT_EQ(inv.MultiplyPoint(Vector3(1, 4, 3)), Vector3(1, 0, 0));
  Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
  // View space looks along negative z, so the near plane lies at z = -0.3 and maps to depth -1.
  Vector3 nearCenter = p.MultiplyPoint(Vector3(0, 0, -0.3f));
  EXPECT_NEAR(nearCenter.z, -1.0f, 1e-4f);
  EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4::zero()), Matrix4x4::zero()) << "singular gives zero, not NaN";
}

}  // namespace
