// Particles and the character's effects:
// - 1,000 live particles in one system: CPU time of one frame's simulation (gravity, drag, size
//   and colour curves) with a steady stream of re-emission, and heap allocations per frame.
// - The player prefab (figure, poses, dust, streams, impacts with debris, shadow) running and
//   jumping over a floor through whole headless frames: time and heap allocations per frame
//   after a warm-up (must be 0).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TimeManager.h"
#include "game/input/GameControlsManager.h"
#include "support/CountingAllocator.h"

namespace {

void BM_Simulate1000Particles(benchmark::State& state) {
  engine::HeadlessEngine engine;
  engine::GameObject* go = engine::GameObject::Create("Particles");
  go->SetActive(false);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->maxParticles = 1000;
  ps->gravityModifier = 0.3f;
  ps->drag = 1.0f;
  ps->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0);
  ps->colorOverLifetime.SetKeys({{engine::Color{1, 1, 1, 1}, 0}, {engine::Color{1, 0.5f, 0.2f, 1}, 1}},
                                {{1, 0}, {0, 1}});
  go->SetActive(true);
  engine::ParticleSystem::EmitParams p;
  p.SetStartLifetime(1.0f);
  p.SetVelocity({1, 2, 0});
  p.SetAxisOfRotation({0, 0, -1});
  // Staggered ages so about 1000/60 die and are re-emitted each frame.
  for (int i = 0; i < 1000; ++i) {
    p.SetStartLifetime(0.02f + i * 0.001f);
    ps->Emit(p, 1);
  }
  p.SetStartLifetime(1.0f);
  long allocations = 0, frames = 0;
  const long before = AllocationCount();
  for (auto _ : state) {
    ps->Simulate(1.0f / 60);
    ps->Emit(p, 1000 - ps->particleCount());
    ++frames;
  }
  allocations = AllocationCount() - before;
  state.counters["particles"] = ps->particleCount();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  if (allocations != 0) state.SkipWithError("simulating and re-emitting allocated on the heap");
}
BENCHMARK(BM_Simulate1000Particles)->Unit(benchmark::kMicrosecond);

std::string ContentDir() {
  std::string path = __FILE__;
  path.resize(path.rfind("/bench/") + 1);
  return path + "content";
}

void BM_PlayerEffectsFrame(benchmark::State& state) {
  engine::HeadlessEngine headless;
  engine::ScriptedInput input;
  engine::PhysicsSystem::Start(ContentDir() + "/project.json");
  engine::SceneDocument::Install();
  engine::Renderer::Install();  // culling: debris visibility as in play
  engine::GameObject* managers = engine::GameObject::Create("Managers");
  managers->AddComponent<GameControlsManager>();
  managers->AddComponent<TimeManager>();
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->SetActive(false);
  floor->tag = "NeutralPlatform";
  floor->layer = engine::LayerMask::NameToLayer("Ground");
  floor->transform().SetPosition({0, 1.75f, 0});
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({100000, 0.5f});
  floor->SetActive(true);
  const engine::GameObject* templ = engine::Resources::LoadPrefab("Player");
  if (!templ) {
    state.SkipWithError("the player prefab did not load");
    return;
  }
  engine::GameObject* player = engine::Object::Instantiate(*templ, {0, 2.01f, 0}, engine::Quaternion::Identity());
  player->GetComponent<PlayerController>()->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
  // A camera that follows the character, so debris and particles are seen.
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  cam->AddComponent<engine::Camera>();
  int frame = 0;
  auto step = [&] {
    const int phase = frame % 50;
    if (phase == 0) input.Press(engine::KeyCode::Space);
    if (phase == 8) input.Release(engine::KeyCode::Space);
    cam->transform().SetPosition(player->transform().position() + engine::Vector3{0, 1, -7});
    headless.Step(1, 0.02f);
    ++frame;
  };
  for (int i = 0; i < 300; ++i) step();  // warm-up: every pool and buffer reaches its size
  long frames = 0;
  const long before = AllocationCount();
  for (auto _ : state) {
    step();
    ++frames;
  }
  const long allocations = AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  if (allocations != 0) state.SkipWithError("steady-state frames allocated on the heap");
}
BENCHMARK(BM_PlayerEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
