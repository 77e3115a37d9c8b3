// The cost of a level's set pieces per physics step: the real character runs a 400-platform
// course built by LevelBuilder, plain and with 100 set pieces of one kind under the floor
// (player-driven swings, clock-driven swing-and-tilts, falling platforms that drop as the
// character passes and freeze behind it, locked platforms), and with all 400. Reports ns per
// step and heap allocations per step after a warm-up, which must be zero.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/data/SceneDocument.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/gameplay/LevelBuilder.h"
#include "game/gameplay/LevelDescription.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerFactory.h"
#include "game/gameplay/TimeManager.h"
#include "game/input/GameControlsManager.h"
#include "support/CountingAllocator.h"
#include "support/StepCounters.h"

namespace {

constexpr int kPlatforms = 400;
constexpr int kSetPiecesOfEachKind = 100;
constexpr int kSteps = 3000;
constexpr int kWarmUpSteps = 100;
constexpr float kStep = 0.02f;
constexpr float kPitch = 1.4f;
constexpr float kFloorTop = 2.0f;
constexpr float kSetPieceRowY = -10.0f;  // out of the character's way

std::string ProjectSettingsPath() {
    std::string path = __FILE__;
    path.resize(path.rfind("/bench/") + 1);
    return path + "content/project.json";
}

LevelDescription::Platform Box(int id, engine::Vector2 centre, engine::Vector2 size) {
    LevelDescription::Platform p;
    p.id = id;
    p.centre = centre;
    p.size = size;
    p.isBox = true;
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    p.outline = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    p.surface = "neutral";
    p.tag = LevelDescription::kNeutralTag;
    return p;
}

// Which set pieces go under the floor: 100 of each kind whose bit is set.
enum SetPieceKinds { kSwings = 1, kSwingAndTilts = 2, kFalling = 4, kLocked = 8, kAllKinds = 15 };

LevelDescription Course(int kinds) {
    LevelDescription level;
    level.file = "bench";
    int id = 1;
    for (int i = 0; i < kPlatforms; ++i)
        level.platforms.push_back(Box(id++, {static_cast<float>(i) * kPitch, kFloorTop - 0.25f}, {kPitch, 0.5f}));
    {
        for (int i = 0; i < 4 * kSetPiecesOfEachKind; ++i) {
            if ((kinds & (1 << (i % 4))) == 0) continue;
            LevelDescription::Platform p = Box(id++, {static_cast<float>(i) * kPitch, kSetPieceRowY}, {1.0f, 0.5f});
            switch (i % 4) {
                case 0: p.mover = LevelDescription::MoverEnum::BodySinMove; break;
                case 1:
                    p.mover = LevelDescription::MoverEnum::BodySinMoveAndRotation;
                    p.moverUsePlayerDistance = false;
                    p.moverRotationOffset = 10.0f;
                    break;
                case 2: p.falling = true; break;
                case 3: p.locked = true; break;
            }
            p.moverOffset = {0.0f, 0.4f};
            p.moverSpeed = 0.25f;
            level.platforms.push_back(p);
        }
    }
    level.playerStart = {0.0f, kFloorTop};
    level.finish.centre = {static_cast<float>(kPlatforms + 10) * kPitch, kFloorTop + 2.0f};
    level.finish.size = {2.0f, 4.0f};
    return level;
}

void BM_Course(benchmark::State& state) {
    const int kinds = static_cast<int>(state.range(0));
    long allocations = 0;
    long measuredSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::HeadlessEngine headless;
        engine::ScriptedInput input;
        engine::PhysicsSystem::Start(ProjectSettingsPath());
        engine::SceneDocument::Install();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<GameControlsManager>();
        managers->AddComponent<TimeManager>();
        PlayerParts player = PlayerFactory::Build(engine::Vector3(0.0f, kFloorTop + 0.01f, 0.0f));
        player.controller->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
        engine::GameObject::Create("MainGameParts")->AddComponent<MainGameParts>()->SetPlayer(player.controller,
                                                                                            player.body);
        LevelBuilder::Build(Course(kinds), *engine::SceneManager::GetActiveScene());
        int deaths = 0;
        player.controller->PlayerDidHitDeadlyElementEvent.Add([&deaths](PlayerController&) { ++deaths; });
        long before = 0;
        state.ResumeTiming();

        for (int i = 0; i < kSteps; ++i) {
            if (i == kWarmUpSteps) before = AllocationCount();
            headless.Step(1, kStep);
        }

        state.PauseTiming();
        allocations += AllocationCount() - before;
        measuredSteps += kSteps - kWarmUpSteps;
        if (deaths != 0) state.SkipWithError("the character died on the benchmark course");
        benchmark::DoNotOptimize(player.body->position());
        state.ResumeTiming();
    }
    ReportSteps(state, kSteps, allocations, measuredSteps);
    if (allocations != 0) state.SkipWithError("the steps allocate");
}

}  // namespace

// Arg: the kinds under the floor (0 none, 1 swings, 2 swing-and-tilts, 4 falling, 8 locked, 15 all).
BENCHMARK(BM_Course)->Arg(0)->Arg(kSwings)->Arg(kSwingAndTilts)->Arg(kFalling)->Arg(kLocked)->Arg(kAllKinds)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
