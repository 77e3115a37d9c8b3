// One frame of 1,000 behaviours doing trivial work: engine overhead per frame and heap
// allocations per frame (must be zero in steady state).
#include <benchmark/benchmark.h>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/platform/HeadlessEngine.h"
#include "support/CountingAllocator.h"

namespace {

// The least a behaviour can do per callback, so the measured time is mostly the engine's dispatch.
// The members only give each callback something to write.
struct Trivial : engine::Behaviour {
  float accumulated = 0.0f;
  int steps = 0;
  void Update() override { accumulated += engine::Time::deltaTime(); }
  void FixedUpdate() override { ++steps; }
  // Never finishes: each resume goes straight back to waiting for the next frame.
  engine::Sequence Tick() {
    for (;;) co_await engine::NextFrame{};
  }
};

void BM_FrameOf1000Behaviours(benchmark::State& state) {
  engine::HeadlessEngine engine;
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Trivial* t = engine::GameObject::Create("Trivial")->AddComponent<Trivial>();
    // Every tenth object also runs a sequence: 100 of the 1000.
    if (i % 10 == 0) t->StartSequence(t->Tick(), "Tick");
  }
  engine.Step(10);  // warm up
  // Creating the objects must have allocated, so a zero here means the counter is not linked in;
  // without this check the benchmark would pass with a meaningless zero.
  if (AllocationCount() == 0) {
    state.SkipWithError("the counting operator new is not in use: allocations cannot be measured");
    return;
  }
  long allocations = 0;
  long frames = 0;
  for (auto _ : state) {
    long before = AllocationCount();
    engine.Step();
    // Summed around Step alone, which leaves the benchmark loop's own work out.
    allocations += AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["behaviours"] = count;
  if (allocations != 0) state.SkipWithError("steady-state frames allocated on the heap");
}
BENCHMARK(BM_FrameOf1000Behaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Baseline without objects; subtract it to get the cost of the behaviours.
void BM_EmptyFrame(benchmark::State& state) {
  engine::HeadlessEngine engine;
  engine.Step(2);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
