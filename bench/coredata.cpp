// Per-frame costs of the game data a running level reads: the settings the sound and music
// players follow, a volume slider dragged every frame (store + event), and the current
// level record and medal of the head-up display. Each must allocate nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/core/LocalSettings.h"
#include "support/CountingAllocator.h"

namespace {

void ReportAllocations(benchmark::State& state, long allocations) {
    state.counters["allocs_per_iteration"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("allocated on the heap");
}

// A manager on the shipped content, in a data folder of its own (nothing is saved).
struct ManagerSetup {
    ManagerSetup() {
        folder = std::filesystem::temp_directory_path() / ("dichroma-bench-coredata-" + std::to_string(::getpid()));
        engine::Platform::SetPersistentDataPath(folder.string());
        GameDataManager::Instance()->LevelDynamicDataForCurrentPlayer(0, 0);  // grow the arrays once
    }
    ~ManagerSetup() {
        engine::Platform::ResetPersistentDataPath();
        std::filesystem::remove_all(folder);
    }
    engine::HeadlessEngine engine;
    std::filesystem::path folder;
};

void BM_ReadSettings(benchmark::State& state) {
    ManagerSetup setup;
    long before = AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocalSettings::MusicVolume());
        benchmark::DoNotOptimize(LocalSettings::SoundVolume());
        benchmark::DoNotOptimize(LocalSettings::FlipControls());
    }
    ReportAllocations(state, AllocationCount() - before);
}
BENCHMARK(BM_ReadSettings);

void BM_DragVolumeSlider(benchmark::State& state) {
    ManagerSetup setup;
    float heard = 0.0f;
    const engine::EventToken token = LocalSettings::MusicVolumeHasChangedEvent.Add([&heard](float v) { heard = v; });
    float volume = 0.0f;
    long before = AllocationCount();
    for (auto _ : state) {
        volume = volume >= 1.0f ? 0.0f : volume + 0.01f;
        LocalSettings::SetMusicVolume(volume);
        benchmark::DoNotOptimize(heard);
    }
    ReportAllocations(state, AllocationCount() - before);
    LocalSettings::MusicVolumeHasChangedEvent.Remove(token);
}
BENCHMARK(BM_DragVolumeSlider);

void BM_LevelRecordAndMedal(benchmark::State& state) {
    ManagerSetup setup;
    GameDataManager& manager = *GameDataManager::Instance();
    float time = 10.0f;
    manager.LevelDynamicDataForCurrentPlayer(0, 2);  // a never-read level gets its blank record once
    long before = AllocationCount();
    for (auto _ : state) {
        time = time > 80.0f ? 10.0f : time + 0.02f;
        const LevelDynamicData::Ptr record = manager.LevelDynamicDataForCurrentPlayer(0, 2);
        const LevelStaticData* level = manager.LevelStaticData(0, 2);
        benchmark::DoNotOptimize(record->Time());
        benchmark::DoNotOptimize(level->MedalTypeForTime(time));
        benchmark::DoNotOptimize(level->LeaderboardID().data());
    }
    ReportAllocations(state, AllocationCount() - before);
}
BENCHMARK(BM_LevelRecordAndMedal);

} // namespace
BENCHMARK_MAIN();
