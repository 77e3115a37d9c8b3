/*
 * Simulates pools of particles on the CPU and draws each visible pool with one instanced call.
 * Each frame Update passes scaled time to Simulate, which spawns timed particles, then ages, moves
 * and recolours the live ones and rebuilds their box. DrawAll later tests that box against the
 * camera's frustum, and Draw packs the live particles into a per-instance buffer. Two lists of
 * systems are shared state: enabled ones for drawing, awake ones for releasing GL names. The unit
 * shapes and the random stream are also shared by all systems. Capacity is fixed on first use, so
 * the particle and instance arrays never grow afterwards.
 */
#include "engine/render/ParticleSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// Three vec4 attributes of 4 floats each. Draw's packing loop and its attributes 4 to 6 both
// follow this layout, so the three change together.
constexpr int kFloatsPerInstance = 12;  // position + size, colour, rotation axis + angle (radians)

// The order of this list is the drawing order: a system that is disabled and enabled again moves
// to the end. The static sits inside the function so that it exists before its first use.
std::vector<ParticleSystem*>& Enabled() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}

// Every awake system, enabled or not: all of them hold GL names to release with the context.
std::vector<ParticleSystem*>& AwakeSystems() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}

// PCG32, separate from the game's stream.
struct Pcg {
  uint64_t state = 0x853c49e6748fea9bULL;
  // The increment must be odd, or the generator loses its full period.
  uint64_t inc = 0xda3e39cb94b95bdbULL;
  uint32_t Next() {
    const uint64_t old = state;
    // The state steps on for the next call, while the output is mixed from the old state: its top
    // 5 bits choose how far the 32-bit result is rotated.
    state = old * 6364136223846793005ULL + inc;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32. With rot = 0 the unmasked amount would wrap to 0 and
    // with rot = 5 it gives 27, so the two shifts add up to a full rotation.
    return (xorshifted >> rot) | (xorshifted << ((~rot + 1u) & 31u));
  }
};
// One stream serves every system, so the numbers a system gets depend on what the others drew
// before it.
Pcg g_random;

// Shared unit shapes for instancing: a quad in the xy plane and a box, each centred on the origin.
struct ShapeBuffers {
  uint32_t vbo = 0, ibo = 0;
  int indexCount = 0;
};
// Indexed by the render mode's value: 0 is the quad, 1 the box.
ShapeBuffers g_shapes[2];

// Fills the buffers for one mode on its first draw. A nonzero vbo marks them as built, so later
// calls return at once. It makes GL calls and so needs a current context.
void BuildShape(ParticleSystemRenderMode mode) {
  ShapeBuffers& s = g_shapes[static_cast<int>(mode)];
  if (s.vbo) return;
  Mesh mesh = mode == ParticleSystemRenderMode::Billboard ? Mesh::Quad({1, 1}) : Mesh::Box({1, 1, 1});
  // Interleaved position, normal, uv.
  std::vector<float> data;
  data.reserve(mesh.positions.size() * 8);
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3 p = mesh.positions[i];
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0, 0, -1};
    const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{p.x + 0.5f, p.y + 0.5f};
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  glGenBuffers(1, &s.vbo);
  glGenBuffers(1, &s.ibo);
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  s.indexCount = static_cast<int>(mesh.indices.size());
}

Vector3 Mul(const Matrix4x4& m, Vector3 p) { return m.MultiplyPoint3x4(p); }

}  // namespace

// ---- random -----------------------------------------------------------------------------------

float ParticleRandom::value() { return static_cast<float>(g_random.Next() >> 8) * (1.0f / 16777216.0f); }
float ParticleRandom::Range(float min, float max) { return min + (max - min) * value(); }
// A height uniform in -1..1 with a uniform angle spreads points evenly over the sphere, without
// crowding at the poles. The max guards the square root against a tiny negative from rounding.
Vector3 ParticleRandom::onUnitSphere() {
  const float z = Range(-1, 1);
  const float a = Range(0, 2 * Mathf::kPI);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}
// The square root spreads points evenly over the area. Half the radius covers a quarter of the
// disc, and a value of 0.25 gives just that radius, 0.5.
Vector2 ParticleRandom::insideUnitCircle() {
  const float a = Range(0, 2 * Mathf::kPI);
  const float r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}
// Starts again from the default state, so one seed always gives one sequence. The first output is
// thrown away because it comes from the state before the step, where small seeds differ mostly in
// low bits that the output drops.
void ParticleRandom::InitState(uint32_t seed) {
  g_random = Pcg{};
  g_random.state += seed;
  g_random.Next();
}

// ---- component ----------------------------------------------------------------------------------

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o),
      maxParticles(o.maxParticles),
      simulationSpace(o.simulationSpace),
      startLifetime(o.startLifetime),
      startSize(o.startSize),
      startSpeed(o.startSpeed),
      startColor(o.startColor),
      startRotation(o.startRotation),
      startAngularVelocity(o.startAngularVelocity),
      gravityModifier(o.gravityModifier),
      drag(o.drag),
      sizeOverLifetime(o.sizeOverLifetime),
      colorOverLifetime(o.colorOverLifetime),
      playOnAwake(o.playOnAwake),
      looping(o.looping),
      duration(o.duration),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      emissionEnabled(o.emissionEnabled),
      shapeRadius(o.shapeRadius),
      renderMode(o.renderMode),
      blendMode(o.blendMode),
      color(o.color),
      softness(o.softness),
      ringWidth(o.ringWidth) {}

// Refills both tables when a curve differs from the copy kept at the last sampling, or when
// forced. The 65 points include both ends: k = 0 is age 0, k = 32 is age 0.5 and k = 64 is age 1.
void ParticleSystem::SampleCurves(bool force) {
  if (!force && _tablesSampled && _sampledSize == sizeOverLifetime && _sampledColor == colorOverLifetime) return;
  _tablesSampled = true;
  _sampledSize = sizeOverLifetime;
  _sampledColor = colorOverLifetime;
  const bool hasSizeCurve = sizeOverLifetime.length() > 0;
  for (int k = 0; k <= kCurveSamples; ++k) {
    const float t = static_cast<float>(k) / kCurveSamples;
    _sizeTable[k] = hasSizeCurve ? sizeOverLifetime.Evaluate(t) : 1.0f;
    _colorTable[k] = colorOverLifetime.Evaluate(t);
  }
}

// Fixes the capacity at the first call; a later change of maxParticles has no effect. Awake, Play,
// Emit and Simulate all call it, so whichever comes first finds the storage ready. A maxParticles
// of 0 or less still gives room for one particle.
void ParticleSystem::Reserve() {
  SampleCurves(false);  // at creation: playing later compares the curves and copies nothing
  if (_capacity > 0) return;
  _capacity = std::max(1, maxParticles);
  _particles.reserve(static_cast<size_t>(_capacity));
  _instanceData.assign(static_cast<size_t>(_capacity) * kFloatsPerInstance, 0.0f);
}

void ParticleSystem::Awake() {
  Reserve();
  AwakeSystems().push_back(this);
  if (playOnAwake) Play();
}

// The search keeps a system from being listed twice, which would make DrawAll draw it twice.
void ParticleSystem::OnEnable() {
  auto& list = Enabled();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  _registered = true;
}

// Takes the system out of drawing but keeps its live particles and GL names, so enabling it again
// needs no rebuild.
void ParticleSystem::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  _registered = false;
}

// Leaving the awake list is what keeps ReleaseGpuAll from calling into a destroyed system.
void ParticleSystem::OnDestroy() {
  ReleaseGpu();
  auto& all = AwakeSystems();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<ParticleSystem*>& ParticleSystem::allSystems() { return Enabled(); }

// Restarts the cycle only from a stopped state. Calling it while playing changes nothing, so
// bursts do not fire again; after a non-looping cycle has ended it starts over from time 0.
void ParticleSystem::Play() {
  Reserve();
  if (!_playing) {
    _cycleTime = 0;
    _rateAccumulator = 0;
  }
  _playing = true;
}

// This is not a pause: the next Play resets the cycle time and the carried fraction.
void ParticleSystem::Stop() { _playing = false; }

// The vector keeps its storage, so refilling the pool allocates nothing. The emitted and dropped
// counts stay as they are.
void ParticleSystem::Clear() {
  _particles.clear();
  _localBounds = Bounds{};
}

// Adds up to count copies, with each value taken from p where set and from the system otherwise.
// The particle is complete on return, with its size, colour and box, so it can be drawn before the
// next Simulate.
void ParticleSystem::Emit(const EmitParams& p, int count) {
  if (Renderer::unseen()) return;  // nobody would see it, and Update would drop it anyway
  Reserve();
  const Vector3 origin =
      simulationSpace == ParticleSystemSimulationSpace::World ? transform().position() : Vector3{0, 0, 0};
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(_particles.size()) >= _capacity) {
      // Counts the rest of the request in one go: with 5 asked and room for 2, the loop stops at i
      // = 2 and adds 3.
      _dropped += count - i;
      return;
    }
    Particle q;
    q.position = p.positionSet ? p.position : origin;
    q.velocity = p.velocitySet ? p.velocity : Vector3{0, 0, 0};
    q.axisOfRotation = p.axisOfRotationSet ? p.axisOfRotation : Vector3{0, 0, 1};
    q.rotation = p.rotationSet ? p.rotation : startRotation;
    q.angularVelocity = p.angularVelocitySet ? p.angularVelocity : startAngularVelocity;
    q.startSize = p.startSizeSet ? p.startSize : startSize;
    q.startColor = p.startColorSet ? p.startColor : startColor;
    q.startLifetime = p.startLifetimeSet ? p.startLifetime : startLifetime;
    q.remainingLifetime = q.startLifetime;
    // Evaluates the curves directly at age 0 instead of reading the tables, which may not match
    // curves edited since the last sampling.
    q.size = q.startSize * (sizeOverLifetime.length() ? sizeOverLifetime.Evaluate(0) : 1.0f);
    q.color = q.startColor * colorOverLifetime.Evaluate(0);
    if (q.startLifetime <= 0) continue;  // a particle without a life is never seen
    _particles.push_back(q);
    ++_emitted;
    const float r = q.size * 0.5f;
    const Vector3 lo = q.position - Vector3{r, r, r}, hi = q.position + Vector3{r, r, r};
    // The first particle replaces the box. Merging it with the default box of an empty pool would
    // stretch the result to cover that box too.
    if (_particles.size() == 1) {
      _localBounds = Bounds{lo, hi};
    } else {
      _localBounds.min = Vector3::Min(_localBounds.min, lo);
      _localBounds.max = Vector3::Max(_localBounds.max, hi);
    }
  }
}

// Works whether or not the system is playing, and ignores emissionEnabled.
void ParticleSystem::Emit(int count) { SpawnTimed(count); }

// Places particles inside the sphere and sends each outwards along the direction it was placed in.
// With a shapeRadius of 0 they all start at the origin but still fly apart.
void ParticleSystem::SpawnTimed(int count) {
  if (Renderer::unseen()) return;
  const Vector3 origin =
      simulationSpace == ParticleSystemSimulationSpace::World ? transform().position() : Vector3{0, 0, 0};
  EmitParams p;
  for (int i = 0; i < count; ++i) {
    const Vector3 dir = ParticleRandom::onUnitSphere();
    // The cube root spreads particles evenly through the volume. Half the radius holds an eighth
    // of the sphere, and a value of 0.125 gives that radius, 0.5.
    p.SetPosition(origin + dir * (shapeRadius * std::cbrt(ParticleRandom::value())));
    p.SetVelocity(dir * startSpeed);
    // Emitting one at a time keeps the drop count right: once the pool is full, each further call
    // adds 1.
    Emit(p, 1);
  }
}

void ParticleSystem::SetUnseen(bool unseen) { Renderer::SetUnseen(unseen); }
bool ParticleSystem::unseen() { return Renderer::unseen(); }

void ParticleSystem::Update() {
  if (Renderer::unseen()) {
    Clear();
    return;
  }
  Simulate(Time::deltaTime());
}

// A negative dt counts as 0. With 0 nothing is emitted and nothing moves, but sizes, colours and
// the box are still brought up to date with the curves.
void ParticleSystem::Simulate(float dt) {
  Reserve();
  if (dt < 0) dt = 0;
  // Timed emission first, so particles born this frame move with it.
  if (_playing && dt > 0) {
    if (emissionEnabled && rateOverTime > 0) {
      // Carries the fraction over, so low rates are met over several frames. At 10 per second and
      // dt = 0.25 the sum is 2.5: 2 spawn and 0.5 stays; the next frame reaches 3.0 and spawns 3.
      _rateAccumulator += rateOverTime * dt;
      const int n = static_cast<int>(_rateAccumulator);
      _rateAccumulator -= static_cast<float>(n);
      if (n > 0) SpawnTimed(n);
    }
    // A zero duration would divide by zero below and keep the burst loop from advancing.
    const float cycle = std::max(duration, 0.0001f);
    const float from = _cycleTime, to = _cycleTime + dt;
    if (emissionEnabled)
      for (const ParticleBurst& b : bursts) {
        // Each cycle of the window [from, to) that holds the burst time fires it once.
        for (float base = std::floor(from / cycle) * cycle; base < to; base += cycle) {
          // With a duration of 1, a burst at 0.2 and a window of 0.9 to 1.3, base 0 gives 0.2,
          // which has passed, and base 1 gives 1.2, which fires. The half-open window keeps a
          // burst on a frame boundary from firing in both frames.
          const float t = base + b.time;
          if (t >= from && t < to && (looping || base < cycle)) SpawnTimed(b.count);
          if (!looping) break;
        }
      }
    _cycleTime = to;
    // Comes after the burst loop, so bursts in the last stretch of a non-looping cycle still fire.
    if (!looping && _cycleTime >= cycle) _playing = false;
    // Float steps grow with the value, so a long-running clock would lose precision. Wrapping
    // keeps the phase: with a duration of 1, 1024.25 becomes 0.25.
    if (looping && _cycleTime >= cycle * 1024) _cycleTime = std::fmod(_cycleTime, cycle);
  }

  if (!_particles.empty()) SampleCurves(false);
  // The clamp makes strong drag stop a particle instead of throwing it backwards: drag 5 with dt
  // 0.5 would give a factor of -1.5.
  const float dragFactor = std::max(0.0f, 1 - drag * dt);
  // The speed gained in this step, in simulation space. In Local space particles therefore fall
  // along the object's own down axis.
  const Vector3 gravity{0, -kGravity * gravityModifier * dt, 0};
  // The box starts inside out, so the first live particle sets both corners.
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i < _particles.size();) {
    Particle& q = _particles[i];
    q.remainingLifetime -= dt;
    if (q.remainingLifetime <= 0) {
      // Puts the last particle in the dead one's slot, without shifting the others. The index does
      // not advance, because the moved particle has not been stepped yet.
      q = _particles.back();
      _particles.pop_back();
      continue;
    }
    // Velocity changes before position, so this frame's gravity and drag already affect this
    // frame's move.
    q.velocity = (q.velocity + gravity) * dragFactor;
    q.position += q.velocity * dt;
    q.rotation += q.angularVelocity * dt;
    // Turns age into a table position. With a lifetime of 1 and 0.7 left, age 0.3 gives 19.2:
    // entry 19 blended 0.2 of the way to entry 20.
    const float at = Mathf::Clamp01(q.age01()) * kCurveSamples;
    // At age 1 the position is 64; capping k at 63 keeps k + 1 inside the table, and f = 1 then
    // reads the last entry.
    const int k = std::min(static_cast<int>(at), kCurveSamples - 1);
    const float f = at - static_cast<float>(k);
    q.size = q.startSize * (_sizeTable[k] + (_sizeTable[k + 1] - _sizeTable[k]) * f);
    q.color = q.startColor * Color::LerpUnclamped(_colorTable[k], _colorTable[k + 1], f);
    // A size curve may dip below zero, and a negative radius would turn the particle's box inside
    // out.
    const float r = std::fabs(q.size) * 0.5f;
    lo = Vector3::Min(lo, q.position - Vector3{r, r, r});
    hi = Vector3::Max(hi, q.position + Vector3{r, r, r});
    ++i;
  }
  // With no survivors lo and hi still hold their inside-out start values, which must not reach the
  // box.
  _localBounds = _particles.empty() ? Bounds{} : Bounds{lo, hi};
}

// In Local space the box's eight corners are transformed and boxed again, so a rotated system may
// get a looser box than its particles need.
Bounds ParticleSystem::bounds() const {
  if (_particles.empty()) return Bounds{transform().position(), transform().position()};
  if (simulationSpace == ParticleSystemSimulationSpace::World) return _localBounds;
  const Matrix4x4& m = transform().localToWorldMatrix();
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks max or min on one axis: i = 5 takes max x, min y, max z.
    const Vector3 c{(i & 1) ? _localBounds.max.x : _localBounds.min.x, (i & 2) ? _localBounds.max.y : _localBounds.min.y,
                    (i & 4) ? _localBounds.max.z : _localBounds.min.z};
    const Vector3 w = Mul(m, c);
    lo = Vector3::Min(lo, w);
    hi = Vector3::Max(hi, w);
  }
  return Bounds{lo, hi};
}

// ---- drawing ------------------------------------------------------------------------------------

void ParticleSystem::ReleaseGpu() {
  if (Renderer::gpuAvailable()) {
    if (_instanceVbo) glDeleteBuffers(1, &_instanceVbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
  }
  // The names are zeroed even without a GPU, so a second release does nothing and the next Draw
  // creates new ones.
  _instanceVbo = 0;
  _vao = 0;
}

// Goes through the awake list, since a disabled system can still own buffers. Clearing the shapes
// lets BuildShape make them again in a new context.
void ParticleSystem::ReleaseGpuAll() {
  for (ParticleSystem* ps : AwakeSystems()) ps->ReleaseGpu();
  if (Renderer::gpuAvailable())
    for (ShapeBuffers& s : g_shapes) {
      if (s.vbo) glDeleteBuffers(1, &s.vbo);
      if (s.ibo) glDeleteBuffers(1, &s.ibo);
    }
  for (ShapeBuffers& s : g_shapes) s = ShapeBuffers{};
}

// Skips systems that are inactive, empty, outside the camera's layers or out of view, and returns
// the number of draw calls. GL state is touched only once something passes these tests.
int ParticleSystem::DrawAll(const Camera& camera, const Matrix4x4& viewProjection, const FrustumPlanes& frustum) {
  const auto& list = Enabled();
  if (list.empty()) return 0;
  int calls = 0;
  bool stateSet = false;
  for (ParticleSystem* ps : list) {
    if (!ps->isActiveAndEnabled() || ps->_particles.empty()) continue;
    // The mask keeps the shift within the 32 bits of the culling mask.
    if (!(camera.cullingMask & (1 << (ps->gameObject().layer & 31)))) continue;
    if (!frustum.Intersects(ps->bounds())) continue;
    if (!stateSet) {
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      stateSet = true;
    }
    calls += ps->Draw(camera, viewProjection);
  }
  // Sets fixed values instead of restoring saved ones: depth writes and face culling on, blending
  // off. Draw may have left the first two either way.
  if (stateSet) {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
  }
  return calls;
}

// Draws all live particles in one call and returns 1, or 0 when the shader is not found. DrawAll
// has already skipped empty systems and set the depth test and blending.
int ParticleSystem::Draw(const Camera& camera, const Matrix4x4& viewProjection) {
  Shader* shader = Shader::Find("particle");
  if (!shader) return 0;
  BuildShape(renderMode);
  const ShapeBuffers& shape = g_shapes[static_cast<int>(renderMode)];
  // The vertex array is tied to one shape's buffers, so a change of render mode needs a new one.
  if (!_vao || _vaoMode != renderMode) {
    ReleaseGpu();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_instanceVbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, shape.vbo);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glDisableVertexAttribArray(2);
    glVertexAttrib4f(2, 1, 1, 1, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.ibo);
    // An attribute pointer records the array buffer bound at that moment, so the instance buffer
    // must be bound before attributes 4 to 6 are set up.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // Allocates room for the full capacity without data; each draw then overwrites just the live
    // part.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceData.size() * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
    const GLsizei istride = kFloatsPerInstance * sizeof(float);
    for (int a = 0; a < 3; ++a) {
      glEnableVertexAttribArray(4 + a);
      glVertexAttribPointer(4 + a, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(a * 4 * sizeof(float)));
      // A divisor of 1 moves these attributes on once per particle instead of once per vertex.
      glVertexAttribDivisor(4 + a, 1);
    }
    _vaoMode = renderMode;
  }
  const size_t n = _particles.size();
  float* out = _instanceData.data();
  for (size_t i = 0; i < n; ++i) {
    const Particle& q = _particles[i];
    // An axis too short to normalize reliably falls back to +z.
    const Vector3 axis = q.axisOfRotation.sqrMagnitude() > 1e-12f ? q.axisOfRotation.normalized() : Vector3{0, 0, 1};
    float* o = out + i * kFloatsPerInstance;
    o[0] = q.position.x, o[1] = q.position.y, o[2] = q.position.z, o[3] = q.size;
    o[4] = q.color.r, o[5] = q.color.g, o[6] = q.color.b, o[7] = q.color.a;
    o[8] = axis.x, o[9] = axis.y, o[10] = axis.z, o[11] = q.rotation * Mathf::kDeg2Rad;
  }
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  // Uploads the live particles only: at 48 bytes each, 100 of them take 4800 bytes.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * kFloatsPerInstance * sizeof(float)), out);

  shader->Use();
  shader->ApplyGlobals();
  shader->Set("u_viewProjection", viewProjection);
  // World-space particles already hold world positions, so the object's transform must not be
  // applied to them again.
  shader->Set("u_model", simulationSpace == ParticleSystemSimulationSpace::World ? Matrix4x4::identity()
                                                                                 : transform().localToWorldMatrix());
  const Matrix4x4 view = camera.worldToCameraMatrix();
  // The first two rows of the view matrix are the camera's right and up axes in world space, which
  // lets quads be spanned facing the camera.
  const Vector4 right = view.GetRow(0), up = view.GetRow(1);
  shader->Set("u_cameraRight", Vector3{right.x, right.y, right.z});
  shader->Set("u_cameraUp", Vector3{up.x, up.y, up.z});
  shader->Set("u_billboard", renderMode == ParticleSystemRenderMode::Billboard ? 1.0f : 0.0f);
  shader->Set("u_softness", softness);
  shader->Set("u_ringWidth", ringWidth);
  shader->Set("_Color", color);
  // Small solid meshes hide each other like any geometry; billboards blend without writing depth.
  const bool solid = renderMode == ParticleSystemRenderMode::Mesh;
  // Set on every draw, because the system drawn before may have used the other render mode.
  glDepthMask(solid ? GL_TRUE : GL_FALSE);
  if (solid)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
  // Additive adds the colour times its alpha and never darkens. Alpha mixes: at alpha 0.25 the
  // result is a quarter particle and three quarters background.
  if (blendMode == ParticleSystemBlendMode::Additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The null pointer is an offset of 0 into the bound index buffer.
  glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(n));
  return 1;
}

// ---- scene data -----------------------------------------------------------------------------------

void ParticleBurst::Describe(TypeInfo<ParticleBurst>& t) {
  t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

// Lists the same settings as the copy constructor, so a new setting belongs in both; left out of
// the constructor, it would return to its default in copies. Run state such as live particles and
// the cycle time is in neither, so a copy starts empty and stopped.
void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
  t.Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("startAngularVelocity", &ParticleSystem::startAngularVelocity)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("drag", &ParticleSystem::drag)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("renderMode", &ParticleSystem::renderMode)
      .Field("blendMode", &ParticleSystem::blendMode)
      .Field("color", &ParticleSystem::color)
      .Field("softness", &ParticleSystem::softness)
      .Field("ringWidth", &ParticleSystem::ringWidth)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace engine

// These stand outside the namespace, so the types are written with engine:: in full.
DICHROMA_DESCRIBED(engine::ParticleBurst)
DICHROMA_ENUM(engine::ParticleSystemSimulationSpace, {"Local", engine::ParticleSystemSimulationSpace::Local},
              {"World", engine::ParticleSystemSimulationSpace::World})
DICHROMA_ENUM(engine::ParticleSystemRenderMode, {"Billboard", engine::ParticleSystemRenderMode::Billboard},
              {"Mesh", engine::ParticleSystemRenderMode::Mesh})
DICHROMA_ENUM(engine::ParticleSystemBlendMode, {"Alpha", engine::ParticleSystemBlendMode::Alpha},
              {"Additive", engine::ParticleSystemBlendMode::Additive})
DICHROMA_COMPONENT(engine::ParticleSystem, "ParticleSystem")
