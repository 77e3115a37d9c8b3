/*
 * Turns step totals into counters from the finished iteration count, so the call belongs after the
 * timing loop.
 */
#include "StepCounters.h"

void ReportSteps(benchmark::State& state, long stepsPerIteration, long allocations, long measuredSteps) {
    // Includes warm-up steps, which measuredSteps leaves out: 3000 against 2900 per iteration in
    // the course benchmark.
    const long steps = static_cast<long>(state.iterations()) * stepsPerIteration;
    state.SetItemsProcessed(steps);
    if (measuredSteps > 0)
        state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(measuredSteps);
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
