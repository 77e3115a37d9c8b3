// What the water reflection and the image effects cost per frame: a shipped level (LevelT-0-0,
// loaded as the game loads it, with the game scene) drawn offscreen at 1280x720 on whatever GL the
// machine has (Mesa llvmpipe in CI), 600 frames after a 60-frame warm-up, four ways: as shipped,
// without the reflection, without the image effects, and without both. Reports per frame the
// median and p90 wall milliseconds of the engine's frame, the median CPU milliseconds of the main
// thread (the engine's own work: a software rasteriser's threads draw the pixels, and the wall
// time includes waiting for them whenever a picture drawn into a texture is read back), the draw
// calls, and heap allocations per frame (median: a steady frame; mean: with the level reloads that
// follow deaths). Allocations are counted on every thread, so a software GL's shader compiler
// threads count too.
// Without a GL context the benchmarks are skipped with a message.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Object.h"
#include "engine/base/SceneManager.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "game/effects/DitheringPostProcess.h"
#include "game/effects/MainEffectKawase.h"
#include "game/effects/ReflectionPlane.h"
#include "support/CountingAllocator.h"

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 600;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void RunLevel(benchmark::State& state, bool reflection, bool effects) {
  for (auto _ : state) {
    engine::HeadlessEngine engine;
    engine::WindowConfig config;
    config.offscreen = true;
    config.width = 1280;
    config.height = 720;
    config.vsync = false;
    std::string error;
    if (!engine::Window::Open(config, error)) {
      state.SkipWithError(("no GL context: " + error).c_str());
      return;
    }
    if (!engine::SceneManager::LoadScene("LevelT-0-0")) {
      engine::Window::Close();
      state.SkipWithError("level scene LevelT-0-0 not found");
      return;
    }
    engine.Step(1);  // the level adds the game scene
    auto apply = [&] {
      if (auto* plane = engine::Object::FindObjectOfType<ReflectionPlane>()) plane->SetEnabled(reflection);
      if (auto* blur = engine::Object::FindObjectOfType<MainEffectKawase>()) blur->SetEnabled(effects);
      if (auto* dither = engine::Object::FindObjectOfType<DitheringPostProcess>()) dither->SetEnabled(effects);
    };
    apply();
    for (int i = 0; i < kWarmUpFrames; ++i) {
      engine.Step(1);
      apply();  // a death reloads the level with the shipped settings
    }
    std::vector<double> ms, cpuMs;
    std::vector<int> drawCalls;
    std::vector<long> allocationsPerFrame;
    allocationsPerFrame.reserve(kFrames);
    ms.reserve(kFrames);
    cpuMs.reserve(kFrames);
    drawCalls.reserve(kFrames);
    long allocations = 0;
    for (int i = 0; i < kFrames; ++i) {
      apply();
      const long before = AllocationCount();
      const double c0 = ThreadCpuMs();
      const auto t0 = std::chrono::steady_clock::now();
      engine.Step(1);
      const auto t1 = std::chrono::steady_clock::now();
      cpuMs.push_back(ThreadCpuMs() - c0);
      allocations += AllocationCount() - before;
      allocationsPerFrame.push_back(AllocationCount() - before);
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      drawCalls.push_back(engine::Renderer::Instance().drawCallsLastFrame());
    }
    std::sort(ms.begin(), ms.end());
    std::sort(drawCalls.begin(), drawCalls.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    state.counters["cpu_ms_median"] = cpuMs[cpuMs.size() / 2];
    state.counters["frame_ms_median"] = ms[ms.size() / 2];
    state.counters["frame_ms_p90"] = ms[ms.size() * 9 / 10];
    state.counters["draw_calls_median"] = drawCalls[drawCalls.size() / 2];
    // The mean includes level reloads after a death (a scene load allocates); the median is the
    // steady frame.
    std::sort(allocationsPerFrame.begin(), allocationsPerFrame.end());
    state.counters["allocs_per_frame_mean"] = static_cast<double>(allocations) / kFrames;
    state.counters["allocs_per_frame_median"] = static_cast<double>(allocationsPerFrame[kFrames / 2]);
    engine::Window::Close();
  }
}

void BM_LevelFrame_AsShipped(benchmark::State& state) { RunLevel(state, true, true); }
void BM_LevelFrame_NoReflection(benchmark::State& state) { RunLevel(state, false, true); }
void BM_LevelFrame_NoImageEffects(benchmark::State& state) { RunLevel(state, true, false); }
void BM_LevelFrame_NoReflectionNoEffects(benchmark::State& state) { RunLevel(state, false, false); }

}  // namespace

BENCHMARK(BM_LevelFrame_AsShipped)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame_NoReflection)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame_NoImageEffects)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrame_NoReflectionNoEffects)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
