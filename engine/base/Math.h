/*
 * Supplies the small value types and float helpers for 2D and 3D geometry, colour and projection.
 * Mathf sits at the bottom: the vector, quaternion, colour and matrix code uses its clamping or
 * its degree conversion. Vector2 and Vector3 convert into each other implicitly, Quaternion builds
 * rotations from angles and directions, and Matrix4x4 joins a translation, a Quaternion and a
 * scale into one transform or builds a projection. The functions keep no state between calls;
 * where motion needs memory, as in SmoothDamp, the caller keeps the velocity and passes it in
 * again. Products of rotations and of matrices apply the right-hand factor first.
 */
#pragma once
// Plain value types for positions, rotations, colours and matrices, plus Mathf helpers.
// Conventions: y points up, z points away from the camera (left-handed like the usual game
// engines), angles are degrees at the API, matrices are column-major (m[column*4 + row]).
// Everything here is header-inline and allocation-free.
//
//   Vector2 {x,y} / Vector3 {x,y,z} / Vector4 {x,y,z,w}
//     + - (vector), * / (scalar), == (approximate, like game engines: |a-b|^2 < 1e-10),
//     magnitude(), sqrMagnitude(), normalized(), Normalize(); static Dot, Cross (3D), Distance,
//     Lerp, LerpUnclamped, MoveTowards, Scale, Min, Max, Angle, ClampMagnitude, Reflect, Project;
//     constants zero(), one(), up(), down(), left(), right(), forward(), back().
//   Quaternion {x,y,z,w}: Identity(), Euler(x,y,z) (z, then x, then y), AngleAxis(deg, axis),
//     q*q, q*v, eulerAngles() (each in [0,360)), Inverse, Dot, Angle, Slerp, Lerp, LookRotation,
//     FromToRotation, RotateTowards, Normalize.
//   Color {r,g,b,a}: Lerp, LerpUnclamped, * and + ops, red(), green(), blue(), white(), black(),
//     yellow(), cyan(), magenta(), gray(), clear().
//   Rect {x,y,width,height}: xMin/xMax/yMin/yMax, center, size, Contains, Overlaps.
//   Matrix4x4: identity(), TRS, Translate, Scale, Rotate, Inverse, Transpose, MultiplyPoint,
//     MultiplyPoint3x4, MultiplyVector, Perspective, Ortho, operator*, GetColumn/SetColumn.
//   Mathf: kPI, kDeg2Rad, kRad2Deg, kEpsilon, kInfinity, Clamp, Clamp01, Lerp, LerpUnclamped,
//     InverseLerp, MoveTowards, SmoothDamp, Approximately, Sign (0 gives 1), Repeat, PingPong,
//     DeltaAngle, LerpAngle, MoveTowardsAngle, Min, Max, Abs, Floor, Ceil, Round, FloorToInt,
//     CeilToInt, RoundToInt (halves to even), Sqrt, Pow, Sin, Cos, ...
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float kPI = 3.14159265358979323846f;
  // Multiply degrees by this before calling std::sin and its kin, which work in radians; the Sin,
  // Cos and Tan wrappers below take radians too.
  static constexpr float kDeg2Rad = kPI / 180.0f;
  static constexpr float kRad2Deg = 180.0f / kPI;
  // The smallest positive float, as game engines define their epsilon.
  static constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static float Abs(float v) { return std::fabs(v); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  // A NaN on either side makes the comparison false, so b is returned; Max behaves the same way.
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float v) { return std::sqrt(v); }
  static float Pow(float v, float p) { return std::pow(v, p); }
  static float Exp(float v) { return std::exp(v); }
  static float Log(float v) { return std::log(v); }
  static float Sin(float v) { return std::sin(v); }
  static float Cos(float v) { return std::cos(v); }
  static float Tan(float v) { return std::tan(v); }
  static float Asin(float v) { return std::asin(v); }
  static float Acos(float v) { return std::acos(v); }
  static float Atan(float v) { return std::atan(v); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float v) { return std::floor(v); }
  static float Ceil(float v) { return std::ceil(v); }
  // Halves round to the even neighbour (banker's rounding), as the game's score rule needs.
  static float Round(float v) { return std::nearbyint(v); }
  // The floor comes before the cast because a cast alone cuts towards zero: -1.5 gives -2 here,
  // while a bare cast would give -1. The result must fit in an int.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
  // 1 for zero and positive values, -1 for negative ones.
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

  // Expects min <= max. A NaN fails both comparisons and comes back unchanged.
  static float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
  static int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  // A t outside [0, 1] runs past the ends: from 10 to 20, t = 1.5 gives 25.
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, clamped to [0,1]; 0 when a == b.
  static float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    // Also works when a > b, since both differences change sign: a = 10, b = 0, v = 2.5 gives -7.5
    // / -10 = 0.75.
    return Clamp01((v - a) / (b - a));
  }
  static float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the last step land exactly, with no overshoot or rounding
    // error. A negative maxDelta does not pass this test and moves current away from target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, a millionth of it. The comparison is strict, so
    // the small floor of kEpsilon * 8 is what lets two zeros count as equal.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), kEpsilon * 8.0f);
  }
  // v wrapped into [0, length).
  static float Repeat(float v, float length) {
    // Floor, unlike a remainder that keeps the sign, brings negative values up into the range: v =
    // -30 with length 360 gives -30 + 360 = 330. The clamp catches results that rounding pushes
    // just outside. length must not be 0.
    return Clamp(v - std::floor(v / length) * length, 0.0f, length);
  }
  // v bounced back and forth between 0 and length.
  static float PingPong(float v, float length) {
    // One full trip there and back is twice the length. With length 3, v = 4 stays 4 here and then
    // gives 3 - |4 - 3| = 2, one unit into the way back.
    v = Repeat(v, length * 2.0f);
    return length - Abs(v - length);
  }
  // Shortest signed difference between two angles in degrees, in [-180, 180].
  static float DeltaAngle(float current, float target) {
    // Repeat gives the way round in the positive direction; more than half a turn is shorter the
    // other way. From 10 to 350 this is 340, which becomes -20; from 350 to 10 it is 20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  static float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // The result is not wrapped: from 350 to 10 at t = 0.5 it is 360, not 0.
    return a + delta * Clamp01(t);
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the target is returned as the caller wrote it, not as current plus a
    // difference.
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Moves the target to the turn nearest current, so the plain MoveTowards goes the short way.
    // From 350 to 10 with maxDelta 5 the target becomes 370 and the result 355; results can thus
    // lie outside [0, 360).
    target = current + delta;
    return MoveTowards(current, target, maxDelta);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t^2 - 2t^3 has zero slope at both ends, so motion starts and stops gently. For t
    // = 0.25 it gives 0.1875 - 0.03125 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  // Critically damped spring towards target; velocity is kept by the caller between calls.
  // smoothTime is roughly the time to reach the target (seconds), maxSpeed caps the speed.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    // Keeps the division below finite when the caller passes 0 or a negative time.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x, the decay of the spring over this step, without a call to std::exp. For x
    // = 1 it gives 1 / 2.715 = 0.3683, against 0.3679 for the true value.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    // Speed is capped by limiting the distance the spring sees, not the velocity itself. An
    // infinite maxSpeed makes this limit infinite, so the clamp changes nothing.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    // With current 0, target 10, no velocity, smoothTime 1 and a step of 0.5, omega is 2 and
    // change is -10, so temp is -10. The new velocity is 20 * 0.3683 = 7.37 and the output 10 - 20
    // * 0.3683 = 2.63.
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides agree when the output has gone past the real target: above it while rising, or
    // not above it otherwise. The step then ends exactly on the target, so the spring does not
    // swing around it.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
      output = originalTo;
      currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
  }
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, kInfinity, deltaTime);
  }
};

// Declared early because the Vector2 constructor below names it; that constructor is defined after
// Vector3 is complete.
struct Vector3;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Not explicit, so a Vector3 passes silently wherever a Vector2 is expected, and its z is lost.
  inline Vector2(const Vector3& v);  // drops z

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // There is no range check: an index other than 0 gives y.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    float m = magnitude();
    // Vectors of length 1e-5 or less count as having no direction and give exact zero instead of a
    // division by a tiny number. Callers can therefore test the result against 0 to detect that
    // case.
    return m > 1e-5f ? Vector2{x / m, y / m} : zero();
  }
  void Normalize() { *this = normalized(); }
  void Set(float x_, float y_) { x = x_; y = y_; }

  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  // Approximate equality: squared distance below 1e-10.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  // Built on the approximate ==, so it is false for vectors that differ very slightly. That
  // tolerance is absolute, whatever the size of the vectors: a gap of 0.000005 on one axis squares
  // to 2.5e-11 and counts as equal.
  bool operator!=(Vector2 o) const { return !(*this == o); }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 d = target - current;
    float dist = d.magnitude();
    // The dist == 0 test matters when maxDistanceDelta is negative: the first test then fails, and
    // d / dist would divide by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares leaves the square root for vectors that really are too long. (3, 4) with
    // maxLength 2 has 25 > 4 and becomes (0.6, 0.8) * 2 = (1.2, 1.6).
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
  }
  // normal must have unit length, or the result is scaled wrongly. (1, -1) against the normal (0,
  // 1) has a dot product of -1 and becomes (1, 1).
  static Vector2 Reflect(Vector2 direction, Vector2 normal) {
    return direction - normal * (2.0f * Dot(direction, normal));
  }
  // A quarter turn counter-clockwise with y up: (1, 0) becomes (0, 1). The length is kept.
  static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  // Unsigned angle in degrees between two directions.
  static float Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns NaN;
    // the clamp prevents that.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::kRad2Deg;
  }
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The sign of the 2D cross product tells the side: from right to up gives +90, from up to
    // right gives -90. Exactly opposite vectors have a cross product of 0 and give +180.
    float sign = (from.x * to.y - from.y * to.x) >= 0.0f ? 1.0f : -1.0f;
    return Angle(from, to) * sign;
  }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Implicit as well, so 2D values can be used in 3D calls; they land on the plane z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    // The same cut-off as in Vector2; AngleAxis and LookRotation rely on getting an exact zero
    // back for a vector that is too short.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
  }
  void Normalize() { *this = normalized(); }
  void Set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }

  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Approximate equality: squared distance below 1e-10.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(Vector3 o) const { return !(*this == o); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters, since swapping a and b flips the result. Right crossed with up gives
  // forward, and up crossed with forward gives right, the order that LookRotation builds on.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    // As in Vector2, the zero test keeps a negative step from dividing by a zero distance.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
  }
  // Expects a normal of unit length, like the 2D version.
  static Vector3 Reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2.0f * Dot(direction, normal));
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    // onNormal need not be unit length, because the division by its squared length below makes up
    // for it: (2, 3, 0) onto (0, 5, 0) gives 15 / 25 = 0.6 and so (0, 3, 0). Only a vector with
    // almost no length has to be caught here.
    if (sq < 1e-15f) return zero();
    return onNormal * (Dot(v, onNormal) / sq);
  }
  // Takes away the part along the normal and leaves the part within the plane. A zero normal
  // projects to zero, so v comes back unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  static float Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Clamped for the same reason as in 2D: acos gives NaN for a cosine even slightly above 1.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::kRad2Deg;
  }
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Each axis runs its own spring, so maxSpeed limits each axis and not the length of the whole
    // velocity: a diagonal move can be faster than maxSpeed. velocity must be the same variable on
    // every call for one motion.
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
  }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }
inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w defaults to 0, which suits directions: Matrix4x4 multiplied by such a vector adds no
  // translation. Pass 1 for a point.
  constexpr Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // An index outside 0 to 2 gives w, without a range check.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector4 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  Vector4 operator-() const { return {-x, -y, -z, -w}; }
  Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  // The same absolute tolerance as for the shorter vectors, here summed over four components.
  bool operator==(Vector4 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(Vector4 o) const { return !(*this == o); }
  static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
};

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  // A default Quaternion is thus the identity rotation and not four zeros, which would describe no
  // rotation.
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Quaternion identity() { return Identity(); }

  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // a * b turns by b first and then by a, so the order cannot be swapped in general.
  Quaternion operator*(Quaternion r) const {
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
            w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
  }
  // Writes the quaternion out as a 3x3 rotation matrix and applies it to v, which is correct only
  // for a unit quaternion. A turn of 90 degrees around up has y = w = 0.7071, so yy and wy are 1
  // and forward (0, 0, 1) becomes right (1, 0, 0).
  Vector3 operator*(Vector3 v) const {
    float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
    float xx = x * x2, yy = y * y2, zz = z * z2;
    float xy = x * y2, xz = x * z2, yz = y * z2;
    float wx = w * x2, wy = w * y2, wz = w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
  }
  // Equal when they describe (nearly) the same rotation.
  bool operator==(Quaternion o) const { return Dot(*this, o) > 1.0f - 1e-6f || Dot(*this, o) < -1.0f + 1e-6f; }
  // q and -q are the same rotation, so == accepts a dot product near 1 or near -1. Its margin of
  // 1e-6 treats unit quaternions less than about 0.16 degrees apart as equal.
  bool operator!=(Quaternion o) const { return !(*this == o); }

  static Quaternion Normalize(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    // Four values near zero have no usable direction; the identity avoids a division by almost
    // nothing.
    if (m < 1e-6f) return Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
  }
  Quaternion normalized() const { return Normalize(*this); }

  // Rotation of angleDegrees around axis (axis need not be unit length).
  static Quaternion AngleAxis(float angleDegrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // normalized() returns exact zero for an axis that is too short, so the comparison with 0 is
    // reliable.
    if (n.sqrMagnitude() == 0.0f) return Identity();
    // A quaternion stores half the angle, because rotating a vector applies it twice, once from
    // each side. For 90 degrees both sin and cos are taken at 45 degrees, about 0.7071.
    float half = angleDegrees * Mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  // Rotation by z degrees around z, then x around x, then y around y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first, which gives the order z, x, y. eulerAngles() assumes this
    // order, so the two must change together.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

  // Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
  Vector3 eulerAngles() const {
    Quaternion q = Normalize(*this);
    // This is the sine of the x angle in the matrix form of the rotation. Normalizing first keeps
    // it within [-1, 1] apart from rounding.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.99999f) {  // looking straight up or down: fold z into y
      ex = std::copysign(Mathf::kPI / 2.0f, sinX);
      // With x at 90 or -90 degrees, the turns around y and z share one axis, and only their
      // combination can be recovered. Euler(90, 30, 10) comes back as (90, 20, 0), which is the
      // same rotation. Within about 0.26 degrees of the pole, x snaps to it.
      ey = 2.0f * std::atan2(q.y, q.w);
      ez = 0.0f;
    } else {
      ex = std::asin(sinX);
      ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
      ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float deg) {
      // fmod keeps the sign, so -90 stays -90 here and becomes 270 on the next line.
      float r = std::fmod(deg, 360.0f);
      if (r < 0.0f) r += 360.0f;
      // A tiny negative angle plus 360 rounds to exactly 360 as a float; this brings it back to 0
      // and keeps the range half open.
      if (r >= 360.0f) r -= 360.0f;
      return r;
    };
    return {wrap(ex * Mathf::kRad2Deg), wrap(ey * Mathf::kRad2Deg), wrap(ez * Mathf::kRad2Deg)};
  }

  static Quaternion Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n < 1e-12f) return Identity();
    // Flipping the sign of x, y and z reverses the turn; dividing by the squared length makes it a
    // true inverse for quaternions that are not unit length as well.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }
  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as one rotation, so the angle is the short way and at
    // most 180 degrees.
    float d = std::fabs(Dot(a, b));
    // acos is very sensitive near 1, so angles below about 0.16 degrees are reported as exactly 0.
    // RotateTowards relies on this to finish.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(std::min(d, 1.0f)) * 2.0f * Mathf::kRad2Deg;
  }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Dot(a, b);
    if (cosom < 0.0f) {  // take the short way round
      cosom = -cosom;
      // Negating all four components keeps the rotation but moves it to the near side of a, so the
      // path covers at most half a turn.
      b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // For nearly equal rotations sinom goes to 0 and the division would fail, so plain linear
    // weights are used. A cosom that rounding has pushed above 1 also goes there and does not
    // reach acos.
    if (1.0f - cosom > 1e-6f) {
      float omega = std::acos(cosom);
      float sinom = std::sin(omega);
      // The weights keep the turning speed constant. For rotations 90 degrees apart omega is 45
      // degrees, and t = 0.5 gives both weights 0.3827 / 0.7071 = 0.541.
      s0 = std::sin((1.0f - t) * omega) / sinom;
      s1 = std::sin(t * omega) / sinom;
    } else {
      s0 = 1.0f - t;
      s1 = t;
    }
    return Normalize({s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w});
  }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    // Mixes the components in a straight line and scales back to unit length. This needs no
    // trigonometry, but unlike Slerp the turning speed varies along the way.
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Guards the division below and ends exactly on the target rotation.
    if (angle == 0.0f) return to;
    // The share of the way to go: with 90 degrees left and a limit of 30, t is 1/3. The cap at 1
    // prevents overshoot, while a negative limit gives a negative t and turns away from the
    // target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
  }
  // Rotation that turns direction `from` onto direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = from.normalized(), t = to.normalized();
    float d = Vector3::Dot(f, t);
    if (d >= 1.0f - 1e-6f) return Identity();
    // Opposite directions have a zero cross product and so no axis of their own; any axis
    // perpendicular to f will do for the half turn.
    if (d <= -1.0f + 1e-6f) {
      Vector3 axis = Vector3::Cross(Vector3::right(), f);
      // f lies along the right axis, so the first product vanished; up is perpendicular to it and
      // gives a usable axis.
      if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
      return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    // The cross product has length sin and the last part is 1 + cos of the angle, which stand in
    // the ratio of the half-angle sine and cosine, so scaling to unit length gives the rotation
    // without acos. From right to up this is (0, 0, 1, 1), or 90 degrees around forward. A zero
    // input leaves (0, 0, 0, 1), the identity.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
  }
  // Rotation whose forward (+z) axis points along `forward` and whose up axis is as close to
  // `upwards` as possible. A zero forward gives the identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up()) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(upwards, f);
    // upwards parallel to f leaves the right axis undefined, so the shortest turn from forward is
    // used and upwards has no say.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u already has unit length. It replaces upwards,
    // which need not be perpendicular to forward.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch first finds one component from the diagonal, s being four times that component,
    // and divides by s for the rest. Choosing a large component keeps s well away from 0. Without
    // rotation the trace is 3, so s = 4 and w = 1.
    if (trace > 0.0f) {
      float s = std::sqrt(trace + 1.0f) * 2.0f;
      q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
      float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
      q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
      float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
      q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
      float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
      q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
  }
};

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // A default Color is opaque black; clear() is the fully transparent one.
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  // Not the pure (1, 1, 0): green is a little below 1 and blue a little above 0, so a comparison
  // with the pure colour is false.
  static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

  // Sums and products are not clamped, so components may leave [0, 1].
  Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the colour: halving an opaque colour also makes it half transparent.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  bool operator==(Color o) const {
    Color d = *this - o;
    // Alpha counts too, so two colours that differ only in transparency are unequal.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
  }
  bool operator!=(Color o) const { return !(*this == o); }

  static Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  // The weights add up to 1, so white stays 1, while pure green gives 0.587 and pure blue only
  // 0.114. Alpha plays no part.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const { return std::max(r, std::max(g, b)); }
  operator Vector4() const { return {r, g, b, a}; }
};
inline Color operator*(float s, Color c) { return c * s; }

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  // The arguments are corner positions, not sizes: (2, 3, 10, 8) gives x 2, y 3, width 8 and
  // height 5.
  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  // The width may be negative, and these four accessors sort the edges: x = 5 with width -2 gives
  // xMin 3 and xMax 5. Contains and Overlaps go through them and so accept such rectangles.
  float xMin() const { return std::min(x, x + width); }
  float xMax() const { return std::max(x, x + width); }
  float yMin() const { return std::min(y, y + height); }
  float yMax() const { return std::max(y, y + height); }
  Vector2 position() const { return {x, y}; }
  // Returned as stored, so it can be negative, unlike max() - min().
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {xMin(), yMin()}; }
  Vector2 max() const { return {xMax(), yMax()}; }
  // Inclusive of the lower edges, exclusive of the upper ones.
  bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  bool Overlaps(const Rect& o) const {
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // Exact, unlike the vector types, and it compares the stored fields: the same area written with
  // a negative width is not equal.
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
  bool operator!=(const Rect& o) const { return !(*this == o); }
};

struct Matrix4x4 {
  // Column-major: m[column * 4 + row].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return Matrix4x4{}; }
  // A fresh matrix starts as the identity, so the entries have to be cleared one by one.
  static Matrix4x4 zero() {
    Matrix4x4 r;
    for (float& v : r.m) v = 0.0f;
    return r;
  }

  float& operator()(int row, int column) { return m[column * 4 + row]; }
  float operator()(int row, int column) const { return m[column * 4 + row]; }
  Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
  // Entries of one row lie four apart, because the storage runs down the columns.
  Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
  void SetColumn(int c, Vector4 v) { m[c * 4] = v.x; m[c * 4 + 1] = v.y; m[c * 4 + 2] = v.z; m[c * 4 + 3] = v.w; }
  const float* data() const { return m; }

  // (a * b) * v equals a * (b * v), so the right-hand matrix acts on the vector first.
  Matrix4x4 operator*(const Matrix4x4& o) const {
    Matrix4x4 r = zero();
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0.0f;
        // Row of the left matrix times column of the right one.
        for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
        r(row, c) = s;
      }
    return r;
  }
  Vector4 operator*(Vector4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
  }
  // Compares entries exactly, with no tolerance, so matrices reached by different calculations can
  // differ by rounding. A NaN entry makes a matrix unequal even to itself.
  bool operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i)
      if (m[i] != o.m[i]) return false;
    return true;
  }
  bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // With w = 0 the point has no finite image; a factor of 1 leaves x, y and z undivided instead
    // of producing infinities.
    float w = r.w != 0.0f ? 1.0f / r.w : 1.0f;
    return {r.x * w, r.y * w, r.z * w};
  }
  // Affine transform of a point (ignores the projective row).
  Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Leaves out the last column, so translation does not affect directions; rotation and scale
  // still do.
  Vector3 MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  static Matrix4x4 Translate(Vector3 t) {
    Matrix4x4 r;
    // Elements 12 to 14 are the top of the last column, which a point picks up through its w of 1.
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
    return r;
  }
  static Matrix4x4 Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0] = s.x; r.m[5] = s.y; r.m[10] = s.z;
    return r;
  }
  static Matrix4x4 Rotate(Quaternion q) {
    Matrix4x4 r;
    // The columns of a rotation matrix are the images of the three axes, so rotating each axis
    // once gives the whole matrix. q must be a unit quaternion, as for its product with a vector.
    Vector3 cx = q * Vector3::right(), cy = q * Vector3::up(), cz = q * Vector3::forward();
    r.m[0] = cx.x; r.m[1] = cx.y; r.m[2] = cx.z;
    r.m[4] = cy.x; r.m[5] = cy.y; r.m[6] = cy.z;
    r.m[8] = cz.x; r.m[9] = cz.y; r.m[10] = cz.z;
    return r;
  }
  // Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int i = 0; i < 3; ++i) {
      // Scaling whole columns equals multiplying by a scale matrix on the right, so the scale acts
      // along the object's own axes before the rotation.
      r.m[i] *= s.x;
      r.m[4 + i] *= s.y;
      r.m[8 + i] *= s.z;
    }
    // Set after the scaling, so the offset itself is not scaled: with offset (5, 0, 0), no
    // rotation and scale 2, the point (1, 0, 0) goes to (7, 0, 0).
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
    return r;
  }
  Matrix4x4 transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
      for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
    return r;
  }
  static Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }
  // General inverse; a singular matrix gives the zero matrix.
  static Matrix4x4 Inverse(const Matrix4x4& a) {
    const float* s = a.m;
    float inv[16];
    // inv collects the signed 3x3 minors in transposed order, the adjugate, which only has to be
    // divided by the determinant. The signs alternate like a chessboard, so a change to one term
    // breaks the whole inverse.
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] + s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] - s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] + s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] - s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] - s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] + s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] - s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] + s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] + s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] - s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] + s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] - s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] - s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] + s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] - s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] + s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
    // Expands the determinant along the first column, s[0] to s[3], reusing the minors already
    // computed for the first row of the inverse.
    float det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
    Matrix4x4 r = zero();
    // Only a determinant of exactly 0 counts as singular, for example from a scale of 0 on one
    // axis.
    if (det == 0.0f) return r;
    float invDet = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * invDet;
    return r;
  }
  Matrix4x4 inverse() const { return Inverse(*this); }
  // OpenGL-style perspective projection (clip z in [-1, 1]); fov is vertical, in degrees.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    Matrix4x4 r = zero();
    // The cotangent of half the field of view: 90 degrees gives 1, so at distance 1 the view
    // reaches 1 unit up and down. A narrower angle gives a larger factor and so a larger image.
    float f = 1.0f / std::tan(fovDegrees * Mathf::kDeg2Rad * 0.5f);
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With zNear 1 and zFar 3 this entry is -2 and the next -3. A point at z = -1 gets clip z -1
    // and w 1, so depth -1; one at z = -3 gets 3 and w 3, so depth 1.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Sets w to -z, so the later division by w shrinks distant points. Visible points therefore
    // need a negative z in view space.
    r(3, 2) = -1.0f;
    return r;
  }
  // OpenGL-style orthographic projection (clip z in [-1, 1]).
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Starting from the identity keeps w at 1, so sizes do not depend on depth.
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    // Shifts the middle of the range to 0: with left 0 and right 200, x = 50 gives 0.5 - 1 = -0.5.
    // Equal opposite edges would divide by zero.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    // As in Perspective, the view looks along negative z: z = -zNear maps to -1 and z = -zFar to
    // 1.
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
  }
};

}  // namespace engine
