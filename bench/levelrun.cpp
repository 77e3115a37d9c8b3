// The shipped levels at full speed, each played headless by its solution script
// (content/levels/NAME.inputs; every level with a solution there is measured):
//   BM_SolutionRun/NAME   CPU time of the whole simulated run (level load included), normalised
//                         to 60 s of level clock: cpu_ms_per_60s (aim: under 60 ms, 1,000 times
//                         real time). The median over the repetitions of each level, and the
//                         median over the levels, are printed at the end.
//   BM_LevelLoad/NAME     wall time to load the level scene, which brings in the game scene
//                         "Main", until its first frame has run (aim: under 20 ms); load_ms is
//                         LoadScene alone, first_frame_ms the first frame after it.
//   BM_BareBox2D/NAME     the physics alone, for comparison: a bare Box2D world with the level's
//                         static shapes (copied from the engine's world after the first frame)
//                         and a circle with the character's mass, size and gravity scale, driven
//                         by the running rule of bench_player, for as many steps as the solution
//                         run took; CPU of the steps normalised like the solution run. The last
//                         line compares the two medians over the levels.
//   BM_SteadyPlay/NAME    heap allocations per frame and per physics step of the run after its
//                         first second, up to the frame before the run ends (the finish writes
//                         the save file): must be 0. Any allocation fails the program (exit 1).
// Every run has a fresh data folder, so each solution meets the level as a new player would.
// `bench_levelrun --trace-allocations --benchmark_filter=SteadyPlay/NAME` prints a stack for each
// allocation after the first second, with "after frame N" marks between frames (resolve the
// addresses with addr2line -C -f -e bench_levelrun; the run's last frame is not steady play).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/SceneManager.h"
#include "engine/base/Object.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneDocument.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameStaticData.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/LevelSceneSource.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/util/InputScript.h"
#include "game/util/LevelSimulation.h"
#include "support/BareCharacter.h"
#include "support/CountingAllocator.h"

namespace {

// Frames of the first second of play, left out of the allocation count (first pickups,
// first contacts, pools filling).
constexpr int kWarmUpFrames = 60;

struct Level {
    std::string name;
    InputScript script;
};

struct LevelFigures {
    std::string name;
    std::vector<double> cpuMsPer60s;
    float gameSeconds = 0.0f;
    bool finished = false;
    std::vector<double> loadToFirstFrameMs, loadMs, firstFrameMs;
    long steadyAllocations = -1;  // operator new
    long steadyMallocs = -1;      // every heap block (-1: not counted in this build)
    long steadyFrames = 0, steadySteps = 0;
    // The bare Box2D comparison: the level's static bodies, where the character started, the
    // solution run's step count and level clock, and the CPU per 60 s of each repetition.
    std::unique_ptr<b2World> staticBodies;
    float startX = 0.0f, startY = 0.0f;
    int physicsSteps = 0;
    float bareGameSeconds = 0.0f;
    std::vector<double> bareCpuMsPer60s;
};

std::vector<Level> g_levels;
std::vector<LevelFigures> g_figures;
bool g_traceAllocations = false;

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// A fresh, empty data folder for one run; the previous run's one is removed.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dichroma-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
        engine::Platform::SetPersistentDataPath(_path);
    }
    ~DataFolder() {
        engine::Platform::ResetPersistentDataPath();
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }

private:
    std::string _path;
};

bool Simulate(const Level& level, LevelSimulation::Result& result, std::function<void(int)> afterFrame = {}) {
    DataFolder data;
    LevelSimulation::Options options;
    options.sceneName = level.name;
    options.script = level.script;
    options.afterFrame = std::move(afterFrame);
    std::string error;
    if (!LevelSimulation::Run(options, result, error)) {
        std::fprintf(stderr, "%s: %s\n", level.name.c_str(), error.c_str());
        return false;
    }
    return true;
}

void FindLevelNumbers(const std::string& sceneName, int& worldNum, int& levelNum) {
    const GameStaticData* statics = GameDataManager::Instance()->GameStaticData();
    if (!statics) return;
    for (size_t w = 0; w < statics->Worlds().size(); ++w)
        for (size_t l = 0; l < statics->Worlds()[w].Levels().size(); ++l)
            if (statics->Worlds()[w].Levels()[l].SceneName() == sceneName) {
                worldNum = static_cast<int>(w);
                levelNum = static_cast<int>(l);
            }
}

void BM_SolutionRun(benchmark::State& state, size_t index) {
    const Level& level = g_levels[index];
    LevelFigures& figures = g_figures[index];
    for (auto _ : state) {
        LevelSimulation::Result result;
        const double cpuBefore = ThreadCpuSeconds();
        if (!Simulate(level, result)) {
            state.SkipWithError("the level could not be played");
            return;
        }
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        figures.finished = result.finished;
        figures.gameSeconds = result.time;
        if (result.time > 0.0f) figures.cpuMsPer60s.push_back(cpu * 1e3 * 60.0 / result.time);
    }
    state.counters["game_s"] = figures.gameSeconds;
    state.counters["cpu_ms_per_60s"] = Median(figures.cpuMsPer60s);
    if (!figures.finished) state.SkipWithError("the solution does not reach the finish");
}

// Every static body of `from` with its fixtures (shapes, sensors, filters, friction) into `to`.
void CopyStaticBodies(b2World& from, b2World& to) {
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_staticBody || body->GetFixtureList() == nullptr) continue;
        b2BodyDef def;
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.enabled = body->IsEnabled();
        b2Body* copy = to.CreateBody(&def);
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDef;
            fixtureDef.shape = fixture->GetShape();
            fixtureDef.friction = fixture->GetFriction();
            fixtureDef.restitution = fixture->GetRestitution();
            fixtureDef.isSensor = fixture->IsSensor();
            fixtureDef.filter = fixture->GetFilterData();
            copy->CreateFixture(&fixtureDef);
        }
    }
}

void BM_BareBox2D(benchmark::State& state, size_t index) {
    const Level& level = g_levels[index];
    LevelFigures& figures = g_figures[index];
    if (!figures.staticBodies) {
        // One engine run gives the static shapes (after the first frame: the level is built),
        // the start and the number of steps.
        LevelSimulation::Result result;
        const bool played = Simulate(level, result, [&figures](int frame) {
            if (frame != 0) return;
            figures.staticBodies = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
            CopyStaticBodies(engine::PhysicsWorld::Instance().World(), *figures.staticBodies);
            if (auto* player = engine::Object::FindObjectOfType<PlayerController>())
                if (auto* body = player->gameObject().GetComponent<engine::Rigidbody2D>()) {
                    figures.startX = body->position().x;
                    figures.startY = body->position().y;
                }
        });
        if (!played || !figures.staticBodies || result.time <= 0.0f) {
            state.SkipWithError("the level could not be played");
            return;
        }
        figures.physicsSteps = result.physicsSteps;
        figures.bareGameSeconds = result.time;
    }
    const float step = engine::PhysicsSettings::Current().fixedTimestep;
    const b2Vec2 gravity = engine::PhysicsWorld::Instance().World().GetGravity();
    for (auto _ : state) {
        state.PauseTiming();
        b2World world(gravity);
        CopyStaticBodies(*figures.staticBodies, world);
        b2Body* body = CreateBareCharacter(world, figures.startX, figures.startY);
        state.ResumeTiming();

        const double cpuBefore = ThreadCpuSeconds();
        for (int i = 0; i < figures.physicsSteps; ++i) {
            StepBareCharacter(*body, step, i, 50);  // a jump every second
            world.Step(step, 8, 3);
        }
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        figures.bareCpuMsPer60s.push_back(cpu * 1e3 * 60.0 / figures.bareGameSeconds);
        benchmark::DoNotOptimize(body->GetPosition());
    }
    state.counters["steps"] = figures.physicsSteps;
    state.counters["cpu_ms_per_60s"] = Median(figures.bareCpuMsPer60s);
}

void BM_LevelLoad(benchmark::State& state, size_t index) {
    const Level& level = g_levels[index];
    LevelFigures& figures = g_figures[index];
    for (auto _ : state) {
        state.PauseTiming();
        DataFolder data;
        engine::HeadlessEngine headless;
        engine::ScriptedInput input;
        engine::SceneDocument::Install();
        engine::PhysicsSystem::Start(engine::Resources::Root() + "/project.json");
        GameDataManager::Instance();
        int worldNum = 0, levelNum = 0;
        FindLevelNumbers(level.name, worldNum, levelNum);
        MainGameSetup::Setup(worldNum, levelNum);
        state.ResumeTiming();

        const double start = WallSeconds();
        const bool loaded = engine::SceneManager::LoadScene(level.name);
        const double afterLoad = WallSeconds();
        headless.Step(1);
        const double afterFirstFrame = WallSeconds();

        state.PauseTiming();
        GameplayManager* run = engine::Object::FindObjectOfType<GameplayManager>();
        if (!loaded || run == nullptr || run->GameState() != GameplayManager::GameStateEnum::Playing) {
            state.SkipWithError("the level did not load with its game scene");
            return;
        }
        figures.loadMs.push_back((afterLoad - start) * 1e3);
        figures.firstFrameMs.push_back((afterFirstFrame - afterLoad) * 1e3);
        figures.loadToFirstFrameMs.push_back((afterFirstFrame - start) * 1e3);
        state.ResumeTiming();
    }
    state.counters["load_ms"] = Median(figures.loadMs);
    state.counters["first_frame_ms"] = Median(figures.firstFrameMs);
    state.counters["load_to_first_frame_ms"] = Median(figures.loadToFirstFrameMs);
}

void BM_SteadyPlay(benchmark::State& state, size_t index) {
    const Level& level = g_levels[index];
    LevelFigures& figures = g_figures[index];
    for (auto _ : state) {
        // Allocations after each frame; the count of the frame the run ends in is left out.
        std::vector<long> countAfterFrame, mallocsAfterFrame;
        countAfterFrame.reserve(1 << 16);
        mallocsAfterFrame.reserve(1 << 16);
        LevelSimulation::Result result;
        const bool played = Simulate(level, result, [&countAfterFrame, &mallocsAfterFrame](int frame) {
            if (frame == kWarmUpFrames - 1 && g_traceAllocations) SetAllocationTrap(true);
            // Frame marks between the stacks: the frame an allocation belongs to.
            if (frame >= kWarmUpFrames - 1 && g_traceAllocations) std::fprintf(stderr, "after frame %d\n", frame);
            countAfterFrame.push_back(AllocationCount());
            mallocsAfterFrame.push_back(MallocCount());
        });
        SetAllocationTrap(false);
        if (!played) {
            state.SkipWithError("the level could not be played");
            return;
        }
        figures.finished = result.finished;
        const long frames = static_cast<long>(countAfterFrame.size());
        // Frames kWarmUpFrames .. frames - 2 (the last one ends the run).
        if (frames < kWarmUpFrames + 2) {
            figures.steadyAllocations = 0;
            figures.steadyFrames = 0;
            continue;
        }
        figures.steadyFrames = frames - 1 - kWarmUpFrames;
        figures.steadyAllocations = countAfterFrame[frames - 2] - countAfterFrame[kWarmUpFrames - 1];
        figures.steadyMallocs = MallocCount() < 0 ? -1 : mallocsAfterFrame[frames - 2] - mallocsAfterFrame[kWarmUpFrames - 1];
        figures.steadySteps = static_cast<long>(
            static_cast<double>(result.physicsSteps) * static_cast<double>(figures.steadyFrames) / static_cast<double>(frames));
    }
    const double frames = static_cast<double>(std::max(1L, figures.steadyFrames));
    const double steps = static_cast<double>(std::max(1L, figures.steadySteps));
    state.counters["allocs_per_frame"] = static_cast<double>(figures.steadyAllocations) / frames;
    state.counters["allocs_per_step"] = static_cast<double>(figures.steadyAllocations) / steps;
    if (figures.steadyMallocs >= 0)
        state.counters["mallocs_per_frame"] = static_cast<double>(figures.steadyMallocs) / frames;
    state.counters["frames"] = frames;
    if (figures.steadyAllocations != 0 || figures.steadyMallocs > 0)
        state.SkipWithError("steady play allocates on the heap");
}

bool LoadLevels(std::string& error) {
    const std::filesystem::path folder = std::filesystem::path(engine::Resources::Root()) / "levels";
    std::vector<std::filesystem::path> scripts;
    std::error_code ec;
    // NAME.inputs is a level's solution; NAME.all.inputs and the other objective scripts are not
    // measured (their stem holds a dot).
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".inputs" && entry.path().stem().string().find('.') == std::string::npos)
            scripts.push_back(entry.path());
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    std::sort(scripts.begin(), scripts.end());
    for (const auto& path : scripts) {
        Level level;
        level.name = path.stem().string();
        if (!InputScript::LoadFile(path.string(), level.script, error)) return false;
        g_levels.push_back(std::move(level));
    }
    if (g_levels.empty()) {
        error = folder.string() + ": no solution scripts (*.inputs)";
        return false;
    }
    return true;
}

void PrintSummary(bool& failed) {
    std::vector<double> perLevelCpu, perLevelLoad, perLevelBare;
    std::printf("\n%-12s %8s %14s %10s %12s %24s\n", "level", "game s", "cpu ms / 60 s", "load ms", "1st frame ms",
                "steady new / malloc");
    for (const LevelFigures& f : g_figures) {
        const double cpu = Median(f.cpuMsPer60s);
        const double load = Median(f.loadToFirstFrameMs);
        if (!f.cpuMsPer60s.empty()) perLevelCpu.push_back(cpu);
        if (!f.loadToFirstFrameMs.empty()) perLevelLoad.push_back(load);
        if (!f.bareCpuMsPer60s.empty()) perLevelBare.push_back(Median(f.bareCpuMsPer60s));
        std::printf("%-12s %8.2f %14.2f %10.3f %12.3f %6ld / %-6ld in %ld frames%s\n", f.name.c_str(),
                    static_cast<double>(f.gameSeconds), cpu, Median(f.loadMs), Median(f.firstFrameMs),
                    f.steadyAllocations, f.steadyMallocs, f.steadyFrames,
                    f.finished ? "" : "  (solution does not finish)");
        const bool played = !f.cpuMsPer60s.empty() || f.steadyAllocations >= 0;
        if (f.steadyAllocations > 0 || f.steadyMallocs > 0 || (played && !f.finished)) failed = true;
    }
    const double cpu = Median(perLevelCpu);
    const double load = Median(perLevelLoad);
    if (!perLevelCpu.empty())
        std::printf("median over %zu levels: %.2f ms CPU per 60 s of level clock (aim < 60: %s)\n", perLevelCpu.size(),
                    cpu, cpu < 60.0 ? "met" : "missed");
    if (!perLevelLoad.empty())
        std::printf("median over %zu levels: level load to first frame %.3f ms (aim < 20: %s)\n", perLevelLoad.size(),
                    load, load < 20.0 ? "met" : "missed");
    // The counters at work: every operator new is also a malloc.
    std::printf("heap blocks over the whole program: %ld by operator new, %ld by malloc%s\n", AllocationCount(),
                MallocCount(), MallocCount() < 0 ? " (not counted under AddressSanitizer)" : "");
    if (AllocationCount() == 0 || (MallocCount() >= 0 && MallocCount() < AllocationCount())) {
        std::printf("FAILED: the counting allocator is not in use\n");
        failed = true;
    }
    if (!perLevelCpu.empty() && !perLevelBare.empty()) {
        const double bare = Median(perLevelBare);
        std::printf("solution runs: median %.2f ms CPU per 60 s, bare Box2D %.2f ms, ratio %.2f\n", cpu, bare,
                    bare > 0.0 ? cpu / bare : 0.0);
    }
    if (failed) std::printf("FAILED: steady play allocated, or a solution does not finish\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace-allocations") == 0)
            g_traceAllocations = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    LevelSceneSource::Install();
    std::string error;
    if (!LoadLevels(error)) {
        std::fprintf(stderr, "bench_levelrun: %s\n", error.c_str());
        return 1;
    }
    g_figures.resize(g_levels.size());
    for (size_t i = 0; i < g_levels.size(); ++i) {
        g_figures[i].name = g_levels[i].name;
        benchmark::RegisterBenchmark(("BM_SolutionRun/" + g_levels[i].name).c_str(), BM_SolutionRun, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_BareBox2D/" + g_levels[i].name).c_str(), BM_BareBox2D, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_LevelLoad/" + g_levels[i].name).c_str(), BM_LevelLoad, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(15);
        benchmark::RegisterBenchmark(("BM_SteadyPlay/" + g_levels[i].name).c_str(), BM_SteadyPlay, i)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    bool failed = false;
    PrintSummary(failed);
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
