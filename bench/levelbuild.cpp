// Building a large level: a generated Tiled map of N objects (three in five platforms, a tenth of
// them polygons; coins, crystals, checkpoints and areas for the rest) read from its text, checked
// against the level vocabulary and built into a scene, then the frames up to the first physics step.
// Building is linear in the objects: the benchmark reports ms per build and objects per second, and
// fails when the map at the importer's object limit takes longer than kAimSeconds. teardown_ms is
// the slowest unload of the built scene (not timed as part of the build).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

#include "engine/base/SceneManager.h"
#include "engine/data/TiledMap.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/gameplay/LevelBuilder.h"
#include "game/gameplay/LevelDescription.h"

namespace {

constexpr double kAimSeconds = 2.0;  // the largest map a level may be, built

std::string ProjectSettingsPath() { return std::string(DICHROMA_CONTENT_DIR) + "/project.json"; }

std::string GeneratedMap(int objects) {
    using Json = nlohmann::json;
    Json list = Json::array();
    auto add = [&](Json object) {
        object["id"] = static_cast<int>(list.size()) + 1;
        list.push_back(std::move(object));
    };
    add({{"type", "PlayerStart"}, {"x", 32}, {"y", 320}, {"point", true}});
    const int pitch = 48;  // pixels between objects along the course
    for (int i = 0; static_cast<int>(list.size()) < objects - 1; ++i) {
        const int x = 64 + i * pitch;
        switch (i % 10) {
            case 0: case 1: case 2: case 3: case 4:
                add({{"type", "Platform"}, {"x", x}, {"y", 320}, {"width", pitch}, {"height", 32},
                     {"properties", {{{"name", "surface"}, {"type", "string"}, {"value", i % 3 == 0 ? "red" : "blue"}}}}});
                break;
            case 5:
                add({{"type", "Platform"}, {"x", x}, {"y", 320},
                     {"polygon", {{{"x", 0}, {"y", 0}}, {{"x", pitch}, {"y", 0}}, {{"x", pitch}, {"y", 24}},
                                  {{"x", pitch / 2}, {"y", 40}}, {{"x", 0}, {"y", 24}}}}});
                break;
            case 6: case 7: add({{"type", "Coin"}, {"x", x}, {"y", 256}, {"point", true}}); break;
            case 8: add({{"type", "Crystal"}, {"x", x}, {"y", 224}, {"point", true}}); break;
            default:
                add({{"type", i % 20 == 9 ? "Checkpoint" : "Area"}, {"x", x}, {"y", 192}, {"width", 32}, {"height", 96}});
                break;
        }
    }
    add({{"type", "LevelFinish"}, {"x", 64 + objects * pitch}, {"y", 192}, {"width", 64}, {"height", 128}});
    Json map = {{"type", "map"}, {"width", objects * pitch / 32 + 8}, {"height", 12}, {"tilewidth", 32},
                {"tileheight", 32}, {"properties", Json::array()},
                {"layers", {{{"type", "objectgroup"}, {"name", "Gameplay"}, {"objects", list}}}}};
    return map.dump();
}

void BM_BuildLevel(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::string text = GeneratedMap(objects);
    double slowest = 0;
    double slowestTeardown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto headless = std::make_unique<engine::HeadlessEngine>();
        engine::PhysicsSystem::Start(ProjectSettingsPath());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();

        engine::TiledMap map;
        LevelDescription level;
        std::string error;
        if (!engine::ParseTiledMap(text, "generated.tmj", map, error) || !LevelDescription::FromMap(map, level, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        LevelBuilder::Build(level, *engine::SceneManager::GetActiveScene());
        headless->Step(2);  // two frames: the first physics step

        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        const auto teardown = std::chrono::steady_clock::now();
        headless.reset();  // tearing the scene down is not part of building it
        slowestTeardown = std::max(slowestTeardown, std::chrono::duration<double>(std::chrono::steady_clock::now() - teardown).count());
        state.ResumeTiming();
    }
    state.counters["teardown_ms"] = slowestTeardown * 1000;
    state.counters["objects_per_second"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate);
    if (objects == static_cast<int>(engine::TiledMap::kMaxObjects) && slowest > kAimSeconds)
        state.SkipWithError("the largest map took longer than the aim to build");
}

}  // namespace

// Arg: objects in the map, up to the importer's limit.
BENCHMARK(BM_BuildLevel)->Arg(1000)->Arg(5000)->Arg(static_cast<int>(engine::TiledMap::kMaxObjects))
    ->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
