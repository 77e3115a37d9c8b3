// 2D physics cost: 200 platforms and one running body for 3,000 steps, through the
// engine (Transform sync, contact bookkeeping and notifications) and on bare Box2D
// stepping the same bodies. Reports ns per step for both, their ratio, and heap
// allocations per step (bench/support's counting allocator).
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

namespace {

constexpr int kPlatforms = 200;
constexpr int kSteps = 3000;
constexpr float kStep = 0.02f;
constexpr float kForce = 30.0f;    // forward acceleration, m/s^2
constexpr float kFriction = 0.9f;  // per-step factor on the horizontal speed

double g_engineNsPerStep = 0.0;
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
        for (int i = 0; i < kPlatforms; ++i) {
            b2BodyDef def;
            def.position.Set(static_cast<float>(i) * 2.0f, 0.0f);
            b2Body* platform = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.9f, 0.25f);
            platform->CreateFixture(&box, 0.0f);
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

BENCHMARK(BM_EngineSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBox2DSteps)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto it = run.counters.find("ns_per_step");
            if (it == run.counters.end() || run.run_type != Run::RT_Iteration) continue;
            double ns = it->second.value * 1e9; // the inverted rate is in seconds per step
            if (run.benchmark_name().find("Engine") != std::string::npos) g_engineNsPerStep = ns;
            if (run.benchmark_name().find("Bare") != std::string::npos) g_bareNsPerStep = ns;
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
    benchmark::Shutdown();
    return 0;
}
