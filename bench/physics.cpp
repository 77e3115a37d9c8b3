// 2D physics cost: 200 platforms and one running body for 3,000 steps, through the
// engine (Transform sync, contact bookkeeping and notifications) and on bare Box2D
// stepping the same bodies. Reports ns per step for both, their ratio, and heap
// allocations per step (bench/support's counting allocator).
// BM_TrackLength/N: generated flat tracks of N objects at one density (per 10 m a platform the
// body runs on and a block below it out of reach, a trigger coin every 20 m), stepped through
// whole headless frames for 60 s of clock (the track's building and teardown are not timed); far
// objects should cost nothing, so the CPU per 60 s should not grow with N (printed at the end
// with the 5,000 / 250 ratio).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessEngine.h"
#include "support/CountingAllocator.h"
#include "support/StepCounters.h"

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kPlatforms = 200;
constexpr int kSteps = 3000;
constexpr float kStep = 0.02f;
constexpr float kForce = 30.0f;    // forward acceleration, m/s^2
constexpr float kFriction = 0.9f;  // per-step factor on the horizontal speed

double g_engineNsPerStep = 0.0;
std::map<int, double> g_trackCpuMsPer60s;  // objects -> CPU ms per 60 s of clock
double g_bareNsPerStep = 0.0;

float RunVelocity(float vx) {
    return (vx + kForce * kStep) * kFriction;
}

void BM_EngineSteps(benchmark::State& state) {
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::HeadlessEngine headless;
        for (int i = 0; i < kPlatforms; ++i) {
            engine::GameObject* platform = engine::GameObject::Create("Platform");
            platform->transform().SetPosition(engine::Vector3(static_cast<float>(i) * 2.0f, 0.0f, 0.0f));
            platform->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(1.8f, 0.5f));
        }
        engine::GameObject* runner = engine::GameObject::Create("Runner");
        runner->transform().SetPosition(engine::Vector3(0.0f, 0.6f, 0.0f));
        engine::Rigidbody2D* body = runner->AddComponent<engine::Rigidbody2D>();
        body->SetFreezeRotation(true);
        runner->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
        long before = AllocationCount();
        state.ResumeTiming();

        for (int i = 0; i < kSteps; ++i) {
            engine::Vector2 v = body->velocity();
            body->SetVelocity(engine::Vector2(RunVelocity(v.x), v.y));
            engine::Physics2D::Simulate(kStep);
        }

        state.PauseTiming();
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(body->position());
        state.ResumeTiming();
    }
    ReportSteps(state, kSteps, allocations, static_cast<long>(state.iterations()) * kSteps);
}

void BM_BareBox2DSteps(benchmark::State& state) {
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b2World world(b2Vec2(0.0f, -9.81f));
        // The platforms on one static body, as the engine keeps its scenery: the fair bare form.
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        for (int i = 0; i < kPlatforms; ++i) {
            b2PolygonShape box;
            box.SetAsBox(0.9f, 0.25f, b2Vec2(static_cast<float>(i) * 2.0f, 0.0f), 0.0f);
            ground->CreateFixture(&box, 0.0f);
        }
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0.0f, 0.6f);
        def.fixedRotation = true;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.25f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        long before = AllocationCount();
        state.ResumeTiming();

        for (int i = 0; i < kSteps; ++i) {
            b2Vec2 v = body->GetLinearVelocity();
            body->SetLinearVelocity(b2Vec2(RunVelocity(v.x), v.y));
            world.Step(kStep, 8, 3);
        }

        state.PauseTiming();
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(body->GetPosition());
        state.ResumeTiming();
    }
    ReportSteps(state, kSteps, allocations, static_cast<long>(state.iterations()) * kSteps);
}

// Objects per 10 m of track: a platform, a block, half a coin.
constexpr float kSegment = 10.0f;

void BM_TrackLength(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int segments = objects * 2 / 5;
    for (auto _ : state) {
        state.PauseTiming();
        // Made and torn down outside the timed part: only the 60 s of play are measured.
        auto headlessEngine = std::make_unique<engine::HeadlessEngine>();
        engine::HeadlessEngine& headless = *headlessEngine;
        for (int i = 0; i < segments; ++i) {
            const float x = static_cast<float>(i) * kSegment;
            engine::GameObject* platform = engine::GameObject::Create("Platform");
            platform->transform().SetPosition(engine::Vector3(x, 0.0f, 0.0f));
            platform->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(kSegment, 0.5f));
            engine::GameObject* block = engine::GameObject::Create("Block");
            block->transform().SetPosition(engine::Vector3(x, -3.0f, 0.0f));
            block->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(1.0f, 1.0f));
            if (i % 2 == 0) {
                engine::GameObject* coin = engine::GameObject::Create("Coin");
                coin->transform().SetPosition(engine::Vector3(x, 0.8f, 0.0f));
                auto* trigger = coin->AddComponent<engine::CircleCollider2D>();
                trigger->SetRadius(0.3f);
                trigger->SetIsTrigger(true);
            }
        }
        engine::GameObject* runner = engine::GameObject::Create("Runner");
        runner->transform().SetPosition(engine::Vector3(-kSegment * 0.4f, 0.6f, 0.0f));
        engine::Rigidbody2D* body = runner->AddComponent<engine::Rigidbody2D>();
        body->SetFreezeRotation(true);
        runner->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
        headless.Step(1, kStep);  // the first frame starts everything
        state.ResumeTiming();

        for (int i = 0; i < kSteps; ++i) {
            engine::Vector2 v = body->velocity();
            body->SetVelocity(engine::Vector2(RunVelocity(v.x), v.y));
            headless.Step(1, kStep);
        }

        state.PauseTiming();
        benchmark::DoNotOptimize(body->position());
        headlessEngine.reset();
        state.ResumeTiming();
    }
    ReportSteps(state, kSteps);
}

BENCHMARK(BM_EngineSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBox2DSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackLength)->Arg(250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto it = run.counters.find("ns_per_step");
            if (it == run.counters.end() || run.run_type != Run::RT_Iteration) continue;
            double ns = it->second.value * 1e9; // the inverted rate is in seconds per step
            if (run.benchmark_name().find("Engine") != std::string::npos) g_engineNsPerStep = ns;
            if (run.benchmark_name().find("Bare") != std::string::npos) g_bareNsPerStep = ns;
            if (run.benchmark_name().find("TrackLength/") != std::string::npos) {
                const int objects = std::stoi(run.benchmark_name().substr(run.benchmark_name().find('/') + 1));
                g_trackCpuMsPer60s[objects] = run.GetAdjustedCPUTime();  // ms per 3,000 steps = 60 s
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    long before = AllocationCount();
    int* volatile probe = new int(0);
    delete probe;
    if (AllocationCount() == before) {
        std::fprintf(stderr, "bench_physics: the counting allocator is not active; allocs_per_step means nothing\n");
        return 1;
    }
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_engineNsPerStep > 0.0 && g_bareNsPerStep > 0.0) {
        std::printf("physics step: engine %.0f ns, bare Box2D %.0f ns, ratio %.2f\n", g_engineNsPerStep,
                    g_bareNsPerStep, g_engineNsPerStep / g_bareNsPerStep);
    }
    if (!g_trackCpuMsPer60s.empty()) {
        std::printf("generated tracks, CPU per 60 s of clock:");
        for (const auto& [objects, ms] : g_trackCpuMsPer60s) std::printf(" %d objects %.1f ms;", objects, ms);
        if (g_trackCpuMsPer60s.count(250) && g_trackCpuMsPer60s.count(5000) && g_trackCpuMsPer60s[250] > 0.0)
            std::printf(" 5000 / 250: %.2f", g_trackCpuMsPer60s[5000] / g_trackCpuMsPer60s[250]);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
