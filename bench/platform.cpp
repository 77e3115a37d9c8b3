// Per-frame costs of the platform services and shared helpers used in play: the level clock
// text, taking and giving back pooled objects, and reaching managers through Instance().
// Each reports heap allocations per iteration, which must be zero.
#include <benchmark/benchmark.h>

#include "engine/base/GameObject.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/ObjectPool.h"
#include "game/core/PersistentSingleton.h"
#include "game/core/Singleton.h"
#include "game/util/StringBuilderExtension.h"
#include "game/util/TextBuffer.h"
#include "support/CountingAllocator.h"

namespace {

class BenchPersistentManager : public PersistentSingleton<BenchPersistentManager> {};
class BenchSceneManager : public Singleton<BenchSceneManager> {};

void ReportAllocations(benchmark::State& state, long allocations) {
  state.counters["allocs_per_iteration"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations != 0) state.SkipWithError("allocated on the heap");
}

// "1:05.250"-style clock text, rebuilt as the head-up display does every frame.
void BM_ClockText(benchmark::State& state) {
  TextBuffer clock{15};
  int milliseconds = 0;
  long before = AllocationCount();
  for (auto _ : state) {
    milliseconds = (milliseconds + 17) % 3'600'000;
    int minutes = milliseconds / 60000, seconds = milliseconds / 1000 % 60, rest = milliseconds % 1000;
    clock.Clear();
    StringBuilderExtension::AppendNumber(clock, minutes);
    clock.Append(':');
    if (seconds <= 9) clock.Append('0');
    StringBuilderExtension::AppendNumber(clock, seconds);
    clock.Append('.');
    if (rest <= 99) clock.Append('0');
    if (rest <= 9) clock.Append('0');
    StringBuilderExtension::AppendNumber(clock, rest);
    benchmark::DoNotOptimize(clock.CStr());
  }
  ReportAllocations(state, AllocationCount() - before);
}
BENCHMARK(BM_ClockText);

// A burst of pooled debris taken and given back, from a warm pool.
void BM_PoolSpawnRecycle(benchmark::State& state) {
  engine::HeadlessEngine engine;
  const int burst = static_cast<int>(state.range(0));
  engine::GameObject* templ = engine::GameObject::CreateTemplate("Debris");
  engine::ObjectPool& pool = engine::ObjectPool::Main();
  pool.Prewarm(*templ, burst);
  std::vector<engine::GameObject*> taken(static_cast<size_t>(burst));
  auto cycle = [&] {
    for (engine::GameObject*& copy : taken) copy = pool.Spawn(*templ, engine::Vector3{1, 2, 0}, engine::Quaternion::Identity());
    for (engine::GameObject* copy : taken) pool.Recycle(*copy);
  };
  cycle();
  engine.Step();
  long before = AllocationCount();
  for (auto _ : state) cycle();
  ReportAllocations(state, AllocationCount() - before);
  state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_PoolSpawnRecycle)->Arg(32)->Unit(benchmark::kMicrosecond);

// Instance() of a live persistent manager: the path every caller takes after the first.
void BM_PersistentInstance(benchmark::State& state) {
  engine::HeadlessEngine engine;
  BenchPersistentManager::TouchInstance();
  long before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(BenchPersistentManager::Instance());
  ReportAllocations(state, AllocationCount() - before);
}
BENCHMARK(BM_PersistentInstance);

// Instance() of a scene manager the scene lacks searches every time: its cost grows with the
// number of objects (range), which is why callers that meet this keep the answer.
void BM_SceneInstanceMissing(benchmark::State& state) {
  engine::HeadlessEngine engine;
  for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("Filler");
  BenchSceneManager::Instance();  // first use registers the type's reset
  long before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(BenchSceneManager::Instance());
  ReportAllocations(state, AllocationCount() - before);
}
BENCHMARK(BM_SceneInstanceMissing)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
