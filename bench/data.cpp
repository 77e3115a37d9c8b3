// Scene data costs: what play evaluates every frame (curves, gradients, named method calls, which
// must not allocate) and what a scene load pays (building objects from a document).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/base/GameObject.h"
#include "engine/base/Runtime.h"
#include "engine/base/SceneManager.h"
#include "engine/data/Reflection.h"
#include "engine/data/SceneDocument.h"
#include "engine/platform/HeadlessEngine.h"
#include "support/CountingAllocator.h"

namespace {

// Component shared by the method-call and scene-building benchmarks. Describe ties the strings
// "_speed", "_partner" and "Boost" to the members, and the code below uses those same strings in
// InvokeMethod and in the scene document, so a rename has to be made in both places.
class BenchMover : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<BenchMover>& t) {
        t.Field("_speed", &BenchMover::_speed)
            .Field("_partner", &BenchMover::_partner)
            .Method("Boost", &BenchMover::Boost);
    }
    void Boost(float amount) { _speed += amount; }
    float _speed = 0.0f;
    engine::Ref<BenchMover> _partner;
};

// Call this after the loop, with a count taken just before it: everything allocated in between is
// charged to the iterations, so setup belongs ahead of that reading. A single allocation in the
// whole run already makes the benchmark fail.
void ReportAllocations(benchmark::State& state, long before) {
    double perIteration = static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["allocs/op"] = perIteration;
    if (perIteration != 0.0) state.SkipWithError("a per-frame call allocated");
}

void BM_CurveEvaluate(benchmark::State& state) {
    engine::AnimationCurve curve;
    // Eight keys at 0, 0.125 ... 0.875, with second values cycling through 0, 0.5 and 1; i = 4
    // gives 0.5 and 0.5.
    for (int i = 0; i < 8; ++i) curve.AddKey({i * 0.125f, (i % 3) * 0.5f, 1.0f, -1.0f});
    curve.postWrapMode = engine::WrapMode::Loop;
    float t = 0.0f;
    long before = AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(t));
        // Not reset, unlike in the gradient benchmark: after 64 steps t is about 0.877, past the
        // last key, so later calls exercise the Loop wrapping.
        t += 0.0137f;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CurveEvaluate);

void BM_GradientEvaluate(benchmark::State& state) {
    engine::Gradient gradient({{engine::Color{1, 0, 0, 1}, 0}, {engine::Color{0, 1, 0, 1}, 0.5f}, {engine::Color{0, 0, 1, 1}, 1}},
                              {{1, 0}, {0, 1}});
    float t = 0.0f;
    long before = AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gradient.Evaluate(t));
        // Sweeps from 0 to about 1.0001 (73 steps) and evaluates that value before restarting, so
        // both ends of the gradient are covered.
        t = t > 1.0f ? 0.0f : t + 0.0137f;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_GradientEvaluate);

void BM_InvokeMethod(benchmark::State& state) {
    engine::HeadlessEngine engine;
    BenchMover* mover = engine::GameObject::Create("Mover")->AddComponent<BenchMover>();
    // One call ahead of the count, so that whatever only a first call allocates is not charged to
    // the loop.
    engine::InvokeMethod(*mover, "Boost", engine::Value(1.0f));
    long before = AllocationCount();
    for (auto _ : state) engine::InvokeMethod(*mover, "Boost", engine::Value(0.5f));
    ReportAllocations(state, before);
}
BENCHMARK(BM_InvokeMethod);

// A scene document of N objects, each referring to the one before it.
void BM_BuildSceneDocument(benchmark::State& state) {
    engine::HeadlessEngine engine;
    const int count = static_cast<int>(state.range(0));
    engine::Json objects = engine::Json::array();
    for (int i = 0; i < count; ++i) {
        engine::Json fields{{"_speed", i}};
        // Object0 has no partner; Object1 refers to "Object0" and so on, so a reference names an
        // object earlier in the list.
        if (i > 0) fields["_partner"] = engine::Json{{"ref", "Object" + std::to_string(i - 1)}};
        objects.push_back(engine::Json{{"name", "Object" + std::to_string(i)},
                                       {"components", engine::Json::array({engine::Json{{"type", "BenchMover"}, {"fields", fields}}})}});
    }
    engine::Json document{{"objects", objects}};
    for (auto _ : state) {
        engine::Scene* scene = engine::SceneManager::CreateScene("Bench");
        std::string error;
        if (!engine::SceneDocument::BuildScene(document, "bench.scene.json", *scene, error)) state.SkipWithError(error.c_str());
        // Only building is timed. The unload and the frame after it run with the clock stopped,
        // and keep scenes from piling up across iterations.
        state.PauseTiming();
        engine::SceneManager::UnloadScene(scene);
        engine.Step();
        state.ResumeTiming();
    }
    // Counts objects rather than scenes, which makes the rates for 100 and 1000 objects
    // comparable.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildSceneDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

DICHROMA_COMPONENT(BenchMover)

BENCHMARK_MAIN();
