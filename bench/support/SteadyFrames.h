#pragma once
// The steady-frame measure of the interface benchmarks: each benchmark iteration runs one frame,
// and the heap allocations the frames made are counted through the counting operator new.
//
//   long allocations = 0;
//   if (!MeasureSteadyFrames(state, frameStep, allocations)) return;   // skipped, with the reason
//   state.counters["allocs_per_frame"] = ...;
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"

// Runs `frameStep` once per iteration; `allocationsPerFrame` gets the mean over the frames. False
// (the benchmark skipped with a message) when the counting operator new is not linked in.
template <class FrameStep>
bool MeasureSteadyFrames(benchmark::State& state, FrameStep&& frameStep, double& allocationsPerFrame) {
  if (AllocationCount() == 0) {
    state.SkipWithError("the counting operator new is not in use: allocations cannot be measured");
    return false;
  }
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    frameStep();
    allocations += AllocationCount() - before;
    ++frames;
  }
  allocationsPerFrame = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  return true;
}
