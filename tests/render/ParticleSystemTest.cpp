/*
 * Drives the particle system mostly without a window: a test sets fields on the system, emits,
 * moves time on and reads the pool back. Time moves in two ways, by Simulate with a chosen step
 * for exact arithmetic, or by stepping the engine to check the per-frame update. Rig supplies the
 * engine and one system with a fixed capacity, and Lived makes emit parameters that override the
 * lifetime alone. The last test opens a window and checks the drawn picture and the draw calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Members are initialised in the order they are declared, so the engine exists before the object
// is created in it.
struct Rig {
  HeadlessEngine engine;
  GameObject* go = GameObject::Create("Particles");
  ParticleSystem* ps;
  explicit Rig(int capacity = 16) {
    // Inactive until maxParticles is set, so the system is activated with the capacity the test
    // asked for.
    go->SetActive(false);
    ps = go->AddComponent<ParticleSystem>();
    ps->maxParticles = capacity;
    go->SetActive(true);
  }
};

// Sets nothing but the lifetime, leaving the other values to the system's start settings.
ParticleSystem::EmitParams Lived(float lifetime) {
  ParticleSystem::EmitParams p;
  p.SetStartLifetime(lifetime);
  return p;
}

}  // namespace

TEST(ParticleSystem, UnseenRunsKeepNoParticles) {
  Rig r(8);
  // At 120 a second the ten unseen frames would produce about 20 particles, more than the pool
  // holds, if emission went on.
  r.ps->rateOverTime = 120;
  r.ps->startLifetime = 5;
  r.ps->Play();
  r.ps->Emit(Lived(5), 2);  // emitted while seen: the first unseen frame drops them
  ParticleSystem::SetUnseen(true);
  r.engine.Step(10);
  EXPECT_EQ(r.ps->particleCount(), 0);
  r.ps->Emit(Lived(5), 2);
  EXPECT_EQ(r.ps->particleCount(), 0);
  // Particles refused while unseen don't count as dropped; that counter is for a full pool.
  EXPECT_EQ(r.ps->droppedCount(), 0);
  ParticleSystem::SetUnseen(false);
  // Emission resumes by itself, without another Play: two frames of 1/60 s at 120 a second give
  // about four particles.
  r.engine.Step(2);
  EXPECT_GT(r.ps->particleCount(), 0);
}

TEST(ParticleSystem, ParticlesDieAfterTheirLifetimeAndTheirSlotsAreReused) {
  Rig r(4);
  r.ps->Emit(Lived(0.5f), 3);
  EXPECT_EQ(r.ps->particleCount(), 3);
  r.ps->Simulate(0.4f);
  EXPECT_EQ(r.ps->particleCount(), 3);
  // The age is now 0.6 s, past the lifetime of 0.5 s.
  r.ps->Simulate(0.2f);
  EXPECT_EQ(r.ps->particleCount(), 0);

  // A full pool drops what does not fit, and never grows.
  r.ps->Emit(Lived(1), 6);
  EXPECT_EQ(r.ps->particleCount(), 4);
  EXPECT_EQ(r.ps->droppedCount(), 2);
  EXPECT_EQ(r.ps->capacity(), 4);
  // Just past the lifetime of 1 s, so all four slots are free again. The next four then fit, and
  // the dropped total stays at 2.
  r.ps->Simulate(1.01f);
  r.ps->Emit(Lived(1), 4);
  EXPECT_EQ(r.ps->particleCount(), 4);
  EXPECT_EQ(r.ps->droppedCount(), 2);

  // Mixed lifetimes: the survivors are the long-lived ones, whatever slot they were in.
  r.ps->Clear();
  r.ps->Emit(Lived(0.1f), 1);
  r.ps->Emit(Lived(2), 1);
  r.ps->Emit(Lived(0.1f), 1);
  r.ps->Simulate(0.2f);
  ASSERT_EQ(r.ps->particleCount(), 1);
  // The start lifetime tells which of the three survived.
  EXPECT_FLOAT_EQ(r.ps->particle(0).startLifetime, 2);
}

TEST(ParticleSystem, EmitParamsOverrideOnlyWhatTheySet) {
  Rig r;
  r.go->transform().SetPosition({3, 4, 5});
  r.ps->startSize = 0.7f;
  r.ps->startLifetime = 2;
  r.ps->startColor = Color{0.1f, 0.2f, 0.3f, 0.4f};
  r.ps->startRotation = 12;

  ParticleSystem::EmitParams none;
  r.ps->Emit(none, 1);
  // A reference into the pool, so it is read in full before the next Emit.
  const ParticleSystem::Particle& a = r.ps->particle(0);
  EXPECT_EQ(a.position, (Vector3{3, 4, 5}));  // world space: at the system
  EXPECT_FLOAT_EQ(a.startSize, 0.7f);
  EXPECT_FLOAT_EQ(a.startLifetime, 2);
  EXPECT_EQ(a.startColor, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(a.rotation, 12);
  EXPECT_EQ(a.velocity, (Vector3{0, 0, 0}));

  ParticleSystem::EmitParams all;
  all.SetPosition({1, 2, 0});
  all.SetVelocity({0, 1, 0});
  all.SetStartSize(0.2f);
  all.SetStartLifetime(0.7f);
  all.SetStartColor(Color{1, 0, 0, 1});
  all.SetRotation(-45);
  all.SetAxisOfRotation({0, 0, -1});
  // One set of parameters for two particles, which land at indices 1 and 2 behind the first.
  r.ps->Emit(all, 2);
  ASSERT_EQ(r.ps->particleCount(), 3);
  for (int i = 1; i < 3; ++i) {
    const ParticleSystem::Particle& b = r.ps->particle(i);
    // A position that was set is used as it stands, not added to the system's own (3, 4, 5).
    EXPECT_EQ(b.position, (Vector3{1, 2, 0}));
    EXPECT_EQ(b.velocity, (Vector3{0, 1, 0}));
    EXPECT_FLOAT_EQ(b.startSize, 0.2f);
    EXPECT_FLOAT_EQ(b.startLifetime, 0.7f);
    EXPECT_EQ(b.startColor, Color::red());
    EXPECT_FLOAT_EQ(b.rotation, -45);
    EXPECT_EQ(b.axisOfRotation, (Vector3{0, 0, -1}));
  }
}

TEST(ParticleSystem, SizeAndColourFollowTheirCurvesOverLifetime) {
  Rig r;
  // Falls from 1 at birth to 0 at the end of the lifetime; the curve runs over the share of life
  // used, not over seconds.
  r.ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  // Colour and alpha have separate keys: the first list fades to black, the second fades alpha
  // from 1 to 0.
  r.ps->colorOverLifetime.SetKeys({{Color{1, 1, 1, 1}, 0}, {Color{0, 0, 0, 1}, 1}}, {{1, 0}, {0, 1}});
  ParticleSystem::EmitParams p = Lived(2);
  p.SetStartSize(0.4f);
  p.SetStartColor(Color{1, 0.5f, 1, 1});
  r.ps->Emit(p, 1);
  struct Step {
    float dt, size, red, alpha;
  };
  // The dt values add up. After 0.5 s of 2 s a quarter of the life is gone and both curves stand
  // at 0.75, so size is 0.4 * 0.75 = 0.3. After 1.9 s they stand at 0.05, giving 0.02.
  const Step steps[] = {{0.5f, 0.3f, 0.75f, 0.75f}, {0.5f, 0.2f, 0.5f, 0.5f}, {0.9f, 0.02f, 0.05f, 0.05f}};
  for (const Step& s : steps) {
    r.ps->Simulate(s.dt);
    const ParticleSystem::Particle& q = r.ps->particle(0);
    EXPECT_NEAR(q.size, s.size, 1e-4f);
    EXPECT_NEAR(q.color.r, s.red, 1e-4f);
    // Green started at 0.5, so it stays at half of red: the curve multiplies the start colour and
    // doesn't replace it.
    EXPECT_NEAR(q.color.g, s.red * 0.5f, 1e-4f);
    EXPECT_NEAR(q.color.a, s.alpha, 1e-4f);
  }
}

TEST(ParticleSystem, GravityAndDragShapeTheFlight) {
  Rig r;
  r.ps->gravityModifier = 1;
  ParticleSystem::EmitParams p = Lived(10);
  p.SetPosition({0, 10, 0});
  p.SetVelocity({2, 0, 0});
  r.ps->Emit(p, 1);
  // 100 steps of 0.01 s make one second of fall.
  for (int i = 0; i < 100; ++i) r.ps->Simulate(0.01f);
  EXPECT_NEAR(r.ps->particle(0).velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(r.ps->particle(0).velocity.x, 2, 1e-5f);
  EXPECT_NEAR(r.ps->particle(0).position.x, 2, 1e-4f);
  // The exact fall is 4.905. With steps of 0.01 s it is about 4.86 or 4.95, depending on whether
  // position or velocity is updated first, and the bound allows both.
  EXPECT_LT(r.ps->particle(0).position.y, 10 - 4.8f);

  r.ps->Clear();
  r.ps->gravityModifier = 0;
  r.ps->drag = 1;
  r.ps->Emit(p, 1);
  for (int i = 0; i < 100; ++i) r.ps->Simulate(0.01f);
  // Each step keeps 1 - 1 * 0.01 = 0.99 of the speed, which leaves about 0.732 after 100 steps. A
  // true exponential would leave about 0.736, outside the tolerance.
  EXPECT_NEAR(r.ps->particle(0).velocity.x, 2 * std::pow(0.99f, 100), 1e-3f);
}

TEST(ParticleSystem, TimedEmissionCarriesTheFractionAndFiresBurstsOncePerCycle) {
  Rig r(256);
  // Longer than the whole test, so no particle dies and the count equals the number emitted.
  r.ps->startLifetime = 100;
  r.ps->rateOverTime = 50;  // one every 0.02 s
  r.ps->Play();
  // Each step is worth 50 / 60 = 0.83 of a particle. If the fraction were thrown away at each
  // step, none would ever appear.
  for (int i = 0; i < 60; ++i) r.ps->Simulate(1.0f / 60);
  EXPECT_NEAR(r.ps->particleCount(), 50, 1);

  // Stop and Clear come before the new settings, so that Play begins a fresh cycle with an empty
  // pool.
  r.ps->Stop();
  r.ps->Clear();
  r.ps->rateOverTime = 0;
  r.ps->duration = 1;
  // Five particles at 0.5 s into each cycle; with a duration of 1 s they fire at 0.5 s and 1.5 s.
  r.ps->bursts = {{0.5f, 5}};
  r.ps->Play();
  for (int i = 0; i < 120; ++i) r.ps->Simulate(1.0f / 60);  // 2 s: two cycles
  EXPECT_EQ(r.ps->particleCount(), 10);

  // Emission switched off: playing, but nothing new.
  r.ps->emissionEnabled = false;
  for (int i = 0; i < 120; ++i) r.ps->Simulate(1.0f / 60);
  EXPECT_EQ(r.ps->particleCount(), 10);

  // Not looping: one cycle only, then the system stops by itself.
  r.ps->Stop();
  r.ps->Clear();
  r.ps->emissionEnabled = true;
  r.ps->looping = false;
  r.ps->Play();
  // Three seconds, long enough for three bursts if the system still looped.
  for (int i = 0; i < 180; ++i) r.ps->Simulate(1.0f / 60);
  EXPECT_EQ(r.ps->particleCount(), 5);
  EXPECT_FALSE(r.ps->isPlaying());
}

TEST(ParticleSystem, WorldParticlesStayBehindAndLocalOnesMoveWithTheObject) {
  for (ParticleSystemSimulationSpace space : {ParticleSystemSimulationSpace::World, ParticleSystemSimulationSpace::Local}) {
    Rig r;
    r.ps->simulationSpace = space;
    r.ps->startSize = 0.5f;
    r.ps->Emit(Lived(5), 1);
    r.ps->Simulate(0.01f);
    // Moved after the last Simulate, so the bounds must follow the object's present position
    // without another update.
    r.go->transform().SetPosition({10, 0, 0});
    const Bounds b = r.ps->bounds();
    const float expectedX = space == ParticleSystemSimulationSpace::World ? 0.0f : 10.0f;
    EXPECT_NEAR(b.center().x, expectedX, 1e-4f);
    // Half the particle's size of 0.5: the bounds cover its extent, not just its centre.
    EXPECT_NEAR(b.extents().x, 0.25f, 1e-4f);
  }
}

TEST(ParticleSystem, UpdatesEveryFrameOnScaledTimeAndCopiesKeepTheLook) {
  Rig r;
  r.ps->startLifetime = 0.5f;
  r.ps->startSize = 0.3f;
  r.ps->Emit(1);
  r.engine.Step(20);  // 1/3 s
  EXPECT_EQ(r.ps->particleCount(), 1);
  // 40 frames make 2/3 s in all, past the lifetime of 0.5 s.
  r.engine.Step(20);
  EXPECT_EQ(r.ps->particleCount(), 0);

  GameObject* copy = Object::Instantiate(*r.go);
  auto* ps2 = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(ps2, nullptr);
  EXPECT_FLOAT_EQ(ps2->startSize, 0.3f);
  // The capacity given by Rig's default comes along with the settings.
  EXPECT_EQ(ps2->capacity(), 16);
  EXPECT_EQ(ps2->particleCount(), 0);
}

// Draws a cloud of white particles in front of a camera: one draw call for the system and white
// pixels at the centre of the picture.
TEST(ParticleSystem, DrawsInstancedInOneCall) {
  HeadlessEngine engine;
  WindowConfig config;
  config.offscreen = true;
  config.width = 160;
  config.height = 120;
  std::string error;
  if (!Window::Open(config, error)) GTEST_SKIP() << "no offscreen GL here: " << error;

  GameObject* camObject = GameObject::Create("Camera");
  Camera* cam = camObject->AddComponent<Camera>();
  cam->backgroundColor = Color{0, 0, 0, 1};
  camObject->transform().SetPosition({0, 0, -5});

  GameObject* go = GameObject::Create("Puffs");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->softness = 0;
  for (int i = 0; i < 50; ++i) {
    ParticleSystem::EmitParams p = Lived(10);
    // A grid of ten columns and five rows, 0.1 apart and centred on the origin; i / 10 is an
    // integer division. At a size of 0.5 the particles overlap and cover the middle of the
    // picture.
    p.SetPosition({(i % 10) * 0.1f - 0.45f, (i / 10) * 0.1f - 0.2f, 0});
    p.SetStartSize(0.5f);
    ps->Emit(p, 1);
  }
  engine.Step(2);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(Renderer::ReadPixels(rgba));
  const int w = Renderer::framebufferWidth(), h = Renderer::framebufferHeight();
  const size_t centre = (static_cast<size_t>(h / 2) * w + w / 2) * 4;
  EXPECT_GT(rgba[centre], 200);
  EXPECT_GT(rgba[centre + 2], 200);
  EXPECT_LT(rgba[4] + rgba[5] + rgba[6], 10);  // a corner keeps the background
  EXPECT_EQ(Renderer::Instance().drawCallsLastFrame(), 1);

  // Out of view: culled, no draw call.
  go->transform().SetPosition({0, 0, 0});
  // The old particles have to go, or they would keep the system's bounds in view.
  ps->Clear();
  ParticleSystem::EmitParams far = Lived(10);
  far.SetPosition({100, 0, 0});
  ps->Emit(far, 1);
  engine.Step(1);
  // Zero is exact because nothing else in the scene draws.
  EXPECT_EQ(Renderer::Instance().drawCallsLastFrame(), 0);
  Window::Close();
}
