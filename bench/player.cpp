// The player character's cost per physics step: the real character (run, ground detection,
// jumps, colour rules, animation parameters) running over 200 platforms for 3,000 steps
// through the whole headless frame, against bare Box2D stepping the same bodies with the
// same running rule. Reports ns per step for both, their ratio (aim: at most 1.5), and heap
// allocations per step after a short warm-up, which must be zero. A third run puts a plain
// engine body with the running rule through the same frames, which separates the cost of the
// engine's frame and physics layers from that of the player's own components.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Time.h"
#include "engine/base/Transform.h"
#include "engine/data/SceneDocument.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerFactory.h"
#include "game/gameplay/TimeManager.h"
#include "game/input/GameControlsManager.h"
#include "support/BareCharacter.h"
#include "support/CountingAllocator.h"
#include "support/StepCounters.h"

namespace {

constexpr int kPlatforms = 200;
constexpr int kSteps = 3000;
constexpr int kWarmUpSteps = 100;
constexpr float kStep = 0.02f;
constexpr float kPlatformPitch = 1.4f;  // platforms touch: a seam every 1.4 m
constexpr float kPlatformTop = 2.0f;
// A jump every 50 steps, held for 8: the character leaves and lands on platforms all along.
constexpr int kJumpPeriod = 50;
constexpr int kJumpHeld = 8;

double g_playerNsPerStep = 0.0;
double g_engineBodyNsPerStep = 0.0;
double g_bareNsPerStep = 0.0;

// content/project.json next to this file's folder (the benchmark runs from the build tree).
std::string ProjectSettingsPath() {
    std::string path = __FILE__;
    path.resize(path.rfind("/bench/") + 1);
    return path + "content/project.json";
}

void BuildCourse() {
    engine::PhysicsSystem::Start(ProjectSettingsPath());
    engine::SceneDocument::Install();
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<GameControlsManager>();
    managers->AddComponent<TimeManager>();
    const int ground = engine::LayerMask::NameToLayer("Ground");
    for (int i = 0; i < kPlatforms; ++i) {
        engine::GameObject* platform = engine::GameObject::Create("Platform");
        platform->SetActive(false);
        platform->tag = "NeutralPlatform";
        platform->layer = ground;
        platform->transform().SetPosition(
            engine::Vector3(static_cast<float>(i) * kPlatformPitch, kPlatformTop - 0.25f, 0.0f));
        platform->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(kPlatformPitch, 0.5f));
        platform->SetActive(true);
    }
}

// The running rule alone on an engine body: the baseline of the engine's own frame and physics
// layers, without the player's components.
class BareRunner : public engine::Behaviour {
public:
    engine::Rigidbody2D* body = nullptr;
    int step = 0;
    void FixedUpdate() override {
        engine::Vector2 v = body->velocity();
        v.x = (v.x + PlayerFactory::kForce * kStep) * 0.9f;
        if (step++ % kJumpPeriod == 0) v.y = v.y > 4.0f ? v.y : 4.0f;
        body->SetVelocity(v);
    }
};

void BM_PlayerRun(benchmark::State& state) {
    long allocations = 0;
    long measuredSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::HeadlessEngine headless;
        engine::ScriptedInput input;
        BuildCourse();
        PlayerParts player = PlayerFactory::Build(engine::Vector3(0.0f, kPlatformTop + 0.01f, 0.0f));
        player.controller->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
        int deaths = 0;
        player.controller->PlayerDidHitDeadlyElementEvent.Add([&deaths](PlayerController&) { ++deaths; });
        long before = 0;
        state.ResumeTiming();

        for (int i = 0; i < kSteps; ++i) {
            if (i == kWarmUpSteps) before = AllocationCount();
            const int phase = i % kJumpPeriod;
            if (phase == 0) input.Press(engine::KeyCode::Space);
            if (phase == kJumpHeld) input.Release(engine::KeyCode::Space);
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
    if (allocations != 0) state.SkipWithError("the player's steps allocate");
}

void BM_EngineBodyRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::HeadlessEngine headless;
        BuildCourse();
        engine::GameObject* runner = engine::GameObject::Create("Runner");
        runner->SetActive(false);
        runner->transform().SetPosition(engine::Vector3(0.0f, kPlatformTop + 0.01f, 0.0f));
        auto* body = runner->AddComponent<engine::Rigidbody2D>();
        body->SetMass(PlayerFactory::kMass);
        body->SetGravityScale(PlayerFactory::kGravityScale);
        body->SetFreezeRotation(true);
        auto* collider = runner->AddComponent<engine::CircleCollider2D>();
        collider->SetRadius(PlayerFactory::kBodyRadius);
        collider->SetOffset(engine::Vector2(0.0f, PlayerFactory::kBodyRadius));
        runner->AddComponent<BareRunner>()->body = body;
        runner->SetActive(true);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) headless.Step(1, kStep);
        state.PauseTiming();
        benchmark::DoNotOptimize(body->position());
        state.ResumeTiming();
    }
    ReportSteps(state, kSteps);
}

// The same bodies on a bare Box2D world: static boxes, one circle with the same mass,
// gravity scale and running rule, and the same jump timing (take-off speed only).
void BM_BareBox2DRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        b2World world(b2Vec2(0.0f, -9.81f));
        // The platforms on one static body, as the engine keeps its scenery: the fair bare form.
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        for (int i = 0; i < kPlatforms; ++i) {
            b2PolygonShape box;
            box.SetAsBox(kPlatformPitch * 0.5f, 0.25f,
                         b2Vec2(static_cast<float>(i) * kPlatformPitch, kPlatformTop - 0.25f), 0.0f);
            ground->CreateFixture(&box, 0.0f);
        }
        b2Body* body = CreateBareCharacter(world, 0.0f, kPlatformTop + 0.01f);
        state.ResumeTiming();

        for (int i = 0; i < kSteps; ++i) {
            StepBareCharacter(*body, kStep, i, kJumpPeriod);
            world.Step(kStep, 8, 3);
        }

        state.PauseTiming();
        benchmark::DoNotOptimize(body->GetPosition());
        state.ResumeTiming();
    }
    ReportSteps(state, kSteps);
}

BENCHMARK(BM_PlayerRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineBodyRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBox2DRun)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto it = run.counters.find("ns_per_step");
            if (it == run.counters.end() || run.run_type != Run::RT_Iteration) continue;
            const double ns = it->second.value * 1e9;  // the inverted rate is seconds per step
            if (run.benchmark_name().find("PlayerRun") != std::string::npos) g_playerNsPerStep = ns;
            if (run.benchmark_name().find("EngineBody") != std::string::npos) g_engineBodyNsPerStep = ns;
            if (run.benchmark_name().find("Bare") != std::string::npos) g_bareNsPerStep = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_playerNsPerStep > 0.0 && g_bareNsPerStep > 0.0) {
        std::printf("player step: %.0f ns, bare Box2D %.0f ns, ratio %.2f\n", g_playerNsPerStep, g_bareNsPerStep,
                    g_playerNsPerStep / g_bareNsPerStep);
        if (g_engineBodyNsPerStep > 0.0) {
            std::printf("engine body without the player's components: %.0f ns (%.2f x bare); the player adds %.0f ns\n",
                        g_engineBodyNsPerStep, g_engineBodyNsPerStep / g_bareNsPerStep,
                        g_playerNsPerStep - g_engineBodyNsPerStep);
        }
    }
    benchmark::Shutdown();
    return 0;
}
