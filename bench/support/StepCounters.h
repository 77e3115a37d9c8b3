#pragma once
// The counters every physics-step benchmark reports, so their figures read alike:
//   items processed   steps run
//   ns_per_step       wall time per step (an inverted rate: the console shows time per step)
//   allocs_per_step   heap allocations per measured step (only when allocations are counted:
//                     measuredSteps > 0)
//   ReportSteps(state, kSteps, allocations, measuredSteps);
#include <benchmark/benchmark.h>

void ReportSteps(benchmark::State& state, long stepsPerIteration, long allocations = 0, long measuredSteps = 0);
