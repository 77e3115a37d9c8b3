// The game scene's interface at play: loading a level scene with "Main" (HUD, pause screen, start
// effect included), one frame of play, one frame while paused, and the clock's format. Frames
// report heap allocations per frame, which must be zero.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/base/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/hud/HUDManager.h"
#include "game/hud/HUDTopBar.h"
#include "support/CountingAllocator.h"

namespace {

constexpr const char* kLevel = "Level-0-2";

// A fresh data folder for the run's progress, removed afterwards.
struct BenchData {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "dichroma-bench-hud";
    BenchData() {
        std::filesystem::create_directories(folder);
        engine::Platform::SetPersistentDataPath(folder.string());
        engine::SceneDocument::Install();
        LevelSceneSource::Install();
        engine::PhysicsSystem::Start(engine::Resources::Root() + "/project.json");
        MainGameSetup::Setup(0, 2);
    }
    ~BenchData() {
        engine::Platform::ResetPersistentDataPath();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

bool LoadLevel(benchmark::State& state) {
    if (engine::SceneManager::LoadScene(kLevel)) return true;
    state.SkipWithError("the level scene did not load");
    return false;
}

void BM_LoadLevelWithGameScene(benchmark::State& state) {
    engine::HeadlessEngine engine;
    BenchData data;
    for (auto _ : state) {
        if (!LoadLevel(state)) return;
        engine.Step(1);  // the scenes' creation finishes and the run starts
    }
}
BENCHMARK(BM_LoadLevelWithGameScene)->Unit(benchmark::kMillisecond);

// Frames of play (between the end of the start effect and the level's first pickup, with no
// input: the character runs on) or of pause.
void FramesOf(benchmark::State& state, bool paused) {
    engine::HeadlessEngine engine;
    BenchData data;
    if (!LoadLevel(state)) return;
    engine.Step(70);  // the start effect has removed itself
    if (paused) {
        auto* hud = dynamic_cast<HUDManager*>(CoreManagers::Instance()->HUDManager());
        if (!hud) {
            state.SkipWithError("the game scene has no HUD");
            return;
        }
        hud->PauseButtonWasPressed();
        engine.Step(60);  // the camera rig's move has ended
    }
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        engine.Step(1);
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("steady-state frames allocated on the heap");
}

void BM_FrameOfPlay(benchmark::State& state) { FramesOf(state, false); }
void BM_FrameWhilePaused(benchmark::State& state) { FramesOf(state, true); }
BENCHMARK(BM_FrameOfPlay)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWhilePaused)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_ClockFormat(benchmark::State& state) {
    TextBuffer clock{HUDTopBar::kTextCapacity};
    float seconds = 0.0f;
    const long before = AllocationCount();
    for (auto _ : state) {
        seconds += 0.0167f;
        if (seconds > 300.0f) seconds = 0.0f;
        HUDTopBar::FormatTime(seconds, clock);
        benchmark::DoNotOptimize(clock.CStr());
    }
    const long allocations = AllocationCount() - before;
    state.counters["allocs_per_iteration"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("allocated on the heap");
}
BENCHMARK(BM_ClockFormat);

}  // namespace

BENCHMARK_MAIN();
