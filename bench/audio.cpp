// The game's sound work per frame: the level's sound manager and its pickers, the flying, skate and
// coin players, the music manager's fade, the music observer's reads (samples, a 2048-point spectrum,
// the loudness) and 64 pieces of scenery that
// move with the music, on a busy frame (a step, a landing, a crystal and a coin every frame). The
// silent output is what headless runs and the game's own code cost; with the loopback output the
// frame also mixes its 800 samples on this thread (a real device mixes in OpenAL's own thread).
// Frames must not allocate.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/audio/FlyingSoundController.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/MusicObserver.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/RMSMove.h"
#include "game/audio/SkatingSoundController.h"
#include "game/audio/SpectrumMover.h"
#include "support/CountingAllocator.h"

namespace {

struct BenchData {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "dichroma-bench-audio";
    BenchData() {
        std::filesystem::create_directories(folder);
        engine::Platform::SetPersistentDataPath(folder.string());
    }
    ~BenchData() {
        engine::Platform::ResetPersistentDataPath();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

template <class T>
T* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent->transform());
    go->AddComponent<engine::AudioSource>();
    return go->AddComponent<T>();
}

void BuildSoundScene() {
    engine::GameObject* root = engine::GameObject::Create("Sound");
    root->SetActive(false);
    root->AddComponent<engine::AudioSource>();
    Child<FlyingSoundController>(root, "Flying");
    auto* skating = Child<SkatingSoundController>(root, "Skating");
    auto* coins = Child<PitchIncreasingSoundController>(root, "Coins");
    auto* sounds = root->AddComponent<GameSoundManager>();
    engine::SetField(*sounds, "_stepAudioClips", engine::Json::parse(R"(["game/Step0", "game/Step1", "game/Step2", "game/Step3"])"));
    engine::SetField(*sounds, "_landingAudioClips", engine::Json::parse(R"(["game/Landing0", "game/Landing1", "game/Landing2"])"));
    engine::SetField(*sounds, "_crystalPickupAudioClips", engine::Json::parse(R"(["game/Crystal0", "game/Crystal1"])"));
    engine::SetField(*coins, "_audioClips", engine::Json::parse(R"(["game/Coin0", "game/Coin1"])"));
    engine::SetField(*skating->GetComponent<engine::AudioSource>(), "clip", engine::Json("game/SkateLoop"));
    root->AddComponent<MusicObserver>();
    root->SetActive(true);
    for (int i = 0; i < 32; ++i) {
        engine::GameObject::Create("Stone")->AddComponent<RMSMove>();
        engine::GameObject::Create("Pillar")->AddComponent<SpectrumMover>();
    }
}

void GameAudioFrames(benchmark::State& state, bool loopback) {
    BenchData data;
    if (loopback && !engine::AudioDevice::OpenLoopback()) {
        state.SkipWithError("no loopback device");
        return;
    }
    {
        engine::HeadlessEngine engine;
        BuildSoundScene();
        MusicManager::Instance()->FadeToMusic(engine::AudioClip::Load("music/Ocean"), 1.0f, true, true);
        GameSoundManager* sounds = GameSoundManager::Instance();
        MusicObserver* observer = MusicObserver::Instance();
        sounds->StartSkatingSound();
        engine.Step(60);
        (void)observer->RMS();  // the music is decoded at its first read when nothing mixes
        long allocations = 0;
        int frame = 0;
        for (auto _ : state) {
            const long before = AllocationCount();
            sounds->PlayStepSound();
            sounds->PlayLanding(1.0f);
            sounds->PlayCrystalPickupSound();
            sounds->PlayCoinPickupSound();
            if (++frame % 30 == 0) sounds->StartFlyingSound();
            // A drawn frame's reads (without a GPU the observer would skip them).
            benchmark::DoNotOptimize(observer->Spectrum().data());
            benchmark::DoNotOptimize(observer->RMS());
            engine.Step(1);
            allocations += AllocationCount() - before;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
        if (allocations != 0) state.SkipWithError("steady-state sound frames allocated on the heap");
    }
    engine::AudioDevice::Close();
}

void BM_GameAudioFrameSilent(benchmark::State& state) { GameAudioFrames(state, false); }
void BM_GameAudioFrameLoopbackMix(benchmark::State& state) { GameAudioFrames(state, true); }
BENCHMARK(BM_GameAudioFrameSilent)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameAudioFrameLoopbackMix)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The same engine frame without any sound objects, to subtract.
void BM_EmptyFrame(benchmark::State& state) {
    BenchData data;
    engine::HeadlessEngine engine;
    engine.Step(60);
    for (auto _ : state) engine.Step(1);
}
BENCHMARK(BM_EmptyFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
