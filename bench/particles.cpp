// 1,000 live particles in one system: CPU time of one frame's simulation (gravity, drag, size and
// colour curves) with a steady stream of re-emission, and heap allocations per frame (must be 0).
#include <benchmark/benchmark.h>

#include "engine/base/GameObject.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/ParticleSystem.h"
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

}  // namespace

BENCHMARK_MAIN();
