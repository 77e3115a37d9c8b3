#pragma once
// ParticleSystem: a fixed-capacity pool of particles on a GameObject, simulated every frame and
// drawn instanced (one draw call per system and camera). Its look (shape, colour, size and colour
// over lifetime, gravity, drag, blending) is scene data; effects code mostly emits particles one
// at a time with prepared parameters:
//
//   ParticleSystem* ps = go->AddComponent<ParticleSystem>();
//   ps->maxParticles = 128;                      // capacity, fixed once the system is awake
//   ParticleSystem::EmitParams p;                // every value unset: the system's start values
//   p.SetPosition({1, 2, 0});                    // world or local by simulationSpace
//   p.SetVelocity({0, 1, 0});
//   p.SetStartSize(0.2f); p.SetStartLifetime(0.7f); p.SetStartColor(Color::white());
//   p.SetRotation(45); p.SetAxisOfRotation({0, 0, -1});   // degrees about the axis
//   ps->Emit(p, 1);                              // count copies of it
//   ps->Emit(3);                                 // 3 particles from the system's own settings
//   ps->Play(); ps->Stop(); ps->Clear();         // timed emission (rate, bursts) on or off
//
// Emission that finds the pool full is dropped (droppedCount() counts it): the pool never grows
// while playing. A particle lives startLifetime seconds of scaled time; every frame its velocity
// gets gravity (Physics-free: gravityModifier × 9.81 downwards) and drag (velocity *= 1 − drag × dt),
// it moves, turns by its angular velocity, and its size and colour are its start values times
// sizeOverLifetime(age01) and colorOverLifetime(age01) (both sampled at 65 ages each frame and
// interpolated). Dead particles are removed by moving the last live one into their slot, so
// order is not kept.
//
// Timed emission: while playing and `emissionEnabled`, rateOverTime particles per second (the
// fraction carried over between frames) and each burst {time, count} once per cycle of `duration`
// seconds (cycles repeat while `looping`). Particles from timed emission start at the system's
// position, spread inside a sphere of `shapeRadius`, moving outwards at startSpeed.
//
// Space: in World space particles keep their world positions when the object moves; in Local
// space positions are in the object's coordinates and move with it.
//
// Drawing: each particle is a camera-facing quad (Billboard, a soft round sprite, rotated in the
// view plane by its rotation, blended without depth writes) or a small solid box (Mesh, rotated
// about its axis, depth-tested and written), in "particle" shader
// with `color` × the particle colour, alpha-blended or additive. The renderer culls a system by
// bounds() (the live particles' box, grown by their sizes) and draws it after the scene's meshes.
// Headless runs simulate and keep bounds but draw nothing.
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/base/Component.h"
#include "engine/base/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

template <class T>
class TypeInfo;
class Camera;
struct FrustumPlanes;

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemRenderMode { Billboard = 0, Mesh = 1 };
enum class ParticleSystemBlendMode { Alpha = 0, Additive = 1 };

struct ParticleBurst {
  static void Describe(TypeInfo<ParticleBurst>& t);
  float time = 0;  // seconds into the cycle
  int count = 1;
};

// A little particle-local random stream, so effects never disturb the game's own Random sequence.
class ParticleRandom {
 public:
  static float value();                     // [0, 1)
  static float Range(float min, float max);  // [min, max)
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static void InitState(uint32_t seed);
};

class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 axisOfRotation{0, 0, 1};
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
    float startSize = 1;
    float size = 1;
    Color startColor{1, 1, 1, 1};
    Color color{1, 1, 1, 1};
    float startLifetime = 1;
    float remainingLifetime = 1;
    float age01() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
  };

  // Parameters for Emit: each value overrides the system's start value once set.
  struct EmitParams {
    Vector3 position;
    Vector3 velocity;
    Vector3 axisOfRotation{0, 0, 1};
    float startSize = 1;
    float startLifetime = 1;
    Color startColor{1, 1, 1, 1};
    float rotation = 0;
    float angularVelocity = 0;
    bool positionSet = false, velocitySet = false, axisOfRotationSet = false, startSizeSet = false,
         startLifetimeSet = false, startColorSet = false, rotationSet = false, angularVelocitySet = false;

    void SetPosition(Vector3 v) { position = v, positionSet = true; }
    void SetVelocity(Vector3 v) { velocity = v, velocitySet = true; }
    void SetAxisOfRotation(Vector3 v) { axisOfRotation = v, axisOfRotationSet = true; }
    void SetStartSize(float v) { startSize = v, startSizeSet = true; }
    void SetStartLifetime(float v) { startLifetime = v, startLifetimeSet = true; }
    void SetStartColor(Color v) { startColor = v, startColorSet = true; }
    void SetRotation(float degrees) { rotation = degrees, rotationSet = true; }
    void SetAngularVelocity(float degreesPerSecond) { angularVelocity = degreesPerSecond, angularVelocitySet = true; }
  };

  static void Describe(TypeInfo<ParticleSystem>& t);
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);

  // ---- scene data ----
  int maxParticles = 256;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::World;
  float startLifetime = 1;
  float startSize = 1;
  float startSpeed = 0;
  Color startColor{1, 1, 1, 1};
  float startRotation = 0;         // degrees
  float startAngularVelocity = 0;  // degrees per second
  float gravityModifier = 0;       // × 9.81 units/s² downwards
  float drag = 0;                  // per second
  AnimationCurve sizeOverLifetime;  // multiplier over age 0..1; no keys = 1
  Gradient colorOverLifetime;       // multiplier over age 0..1; no keys = white
  bool playOnAwake = false;
  bool looping = true;
  float duration = 1;        // seconds of one emission cycle
  float rateOverTime = 0;    // particles per second while playing
  std::vector<ParticleBurst> bursts;
  bool emissionEnabled = true;
  float shapeRadius = 0;     // timed emission spreads inside this sphere
  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
  ParticleSystemBlendMode blendMode = ParticleSystemBlendMode::Alpha;
  Color color{1, 1, 1, 1};  // tint of the whole system
  float softness = 0.5f;     // Billboard: 0 hard disc edge .. 1 soft puff
  float ringWidth = 0.0f;    // Billboard: 0 a filled disc; else a ring this fraction of the radius wide

  // ---- emission and control ----
  void Emit(const EmitParams& params, int count = 1);
  void Emit(int count);
  void Play();
  void Stop();   // timed emission stops; live particles finish their lives
  void Clear();  // removes every live particle
  bool isPlaying() const { return _playing; }
  // Advances the particles by dt seconds (the engine calls it every frame with scaled time).
  void Simulate(float dt);

  int particleCount() const { return static_cast<int>(_particles.size()); }
  int capacity() const { return _capacity; }
  int droppedCount() const { return _dropped; }
  int emittedCount() const { return _emitted; }  // particles accepted since creation
  const Particle& particle(int index) const { return _particles[static_cast<size_t>(index)]; }
  // World-space box around the live particles (empty box at the system's position when none).
  Bounds bounds() const;

  // Every enabled system (for the renderer and tests).
  static const std::vector<ParticleSystem*>& allSystems();
  // Draws the visible systems for one camera; returns the draw calls made. The renderer's hook.
  static int DrawAll(const Camera& camera, const Matrix4x4& viewProjection, const FrustumPlanes& frustum);
  static void ReleaseGpuAll();
  // Runs that nobody sees (headless level simulations) keep no particles: Emit takes none and
  // each frame drops what is left instead of moving it. Nothing in play reads particles, so
  // results stay the same.
  // The same switch as Renderer::SetUnseen.
  static void SetUnseen(bool unseen);
  static bool unseen();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Reserve();
  void SpawnTimed(int count);
  int Draw(const Camera& camera, const Matrix4x4& viewProjection);
  void ReleaseGpu();

  std::vector<Particle> _particles;  // capacity fixed at Awake
  int _capacity = 0;
  int _dropped = 0;
  int _emitted = 0;
  bool _playing = false;
  float _cycleTime = 0;
  float _rateAccumulator = 0;
  Bounds _localBounds;  // in simulation space
  bool _registered = false;
  // GPU side, created on first draw.
  uint32_t _vao = 0, _instanceVbo = 0;
  ParticleSystemRenderMode _vaoMode = ParticleSystemRenderMode::Billboard;
  std::vector<float> _instanceData;  // 12 floats per particle, sized once
  // The lifetime curves sampled once per frame (kCurveSamples + 1 points over age 0..1), read
  // with linear interpolation for every particle.
  static constexpr int kCurveSamples = 64;
  float _sizeTable[kCurveSamples + 1] = {};
  Color _colorTable[kCurveSamples + 1] = {};
  // The curves the tables were sampled from: sampled again only when the curves change (a copy,
  // compared each frame, costs a few keys instead of 130 evaluations).
  bool _tablesSampled = false;
  void SampleCurves(bool force);
  AnimationCurve _sampledSize;
  Gradient _sampledColor;
};

}  // namespace engine
