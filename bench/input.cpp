// Input work of one frame in play: a scripted back end feeding keys, pad buttons, a stick and a
// finger, a controls manager raising switch events, and every action read as the character and
// menus read them. Reports time and heap allocations per frame (must be zero).
#include <benchmark/benchmark.h>

#include "engine/base/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/input/GameControlsManager.h"
#include "game/input/GeneralInput.h"
#include "support/CountingAllocator.h"

namespace {

using engine::KeyCode;

// Every read is added to seen, which the benchmark hands to DoNotOptimize at the end so the
// compiler cannot drop the reads.
struct ActionReader : engine::Behaviour {
    GameControlsManager* controls = nullptr;
    int seen = 0;
    void FixedUpdate() override { seen += controls->JumpButtonIsActive(); }
    void Update() override {
        for (int a = 0; a < 12; ++a) {
            seen += GeneralInput::GetButtonDown(static_cast<GeneralInput::Action>(a));
            seen += GeneralInput::GetButton(static_cast<GeneralInput::Action>(a));
        }
        seen += engine::Input::GetButtonDown("Submit") + engine::Input::touchCount();
    }
};

void BM_InputFrame(benchmark::State& state) {
    engine::HeadlessEngine engine;
    engine::ScriptedInput input;
    auto* controls = engine::GameObject::Create("Controls")->AddComponent<GameControlsManager>();
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<ActionReader>();
    reader->controls = controls;
    int switches = 0;
    controls->SwitchButtonWasPressedEvent.Add([&switches] { ++switches; });

    // Runs on from the warm-up into the timed loop, so the first timed frame is number 20 and the
    // input patterns continue unbroken.
    long frame = 0;
    auto feed = [&] {
        // Space goes down on frames 0, 4, 8 and up on 2, 6, 10, so it is held for two frames in
        // every four.
        if (frame % 4 == 0) input.Press(KeyCode::Space);
        if (frame % 4 == 2) input.Release(KeyCode::Space);
        if (frame % 6 == 0) input.TapButton(5);
        input.SetAxis(0, static_cast<float>(frame % 10) / 10.0f);
        input.SetAxis("dpadX", frame % 8 < 2 ? -1.0f : 0.0f);
        // The finger repeats every five frames: Began on frame 0, Moved on 1 to 4, with Ended sent
        // after Moved on frame 4 so that frame 5 can begin a new touch.
        input.Touch(1, frame % 5 == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved,
                    engine::Vector2{static_cast<float>(frame % 100), 10.0f});
        if (frame % 5 == 4) input.Touch(1, engine::TouchPhase::Ended, engine::Vector2{0.0f, 10.0f});
        ++frame;
    };
    // Untimed and uncounted warm-up: 20 frames take each key, button, axis and touch-phase
    // pattern, the longest being 10 frames, through at least one full cycle, which keeps first-use
    // allocations out of the count.
    for (int i = 0; i < 20; ++i) {
        feed();
        engine.Step();
    }

    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        // The count spans feed() as well as Step(), so an allocation in the scripted back end also
        // fails the run.
        const long before = AllocationCount();
        feed();
        engine.Step();
        allocations += AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Includes events raised during the warm-up, since switches is not reset before the timed
    // loop.
    state.counters["switch_events"] = switches;
    benchmark::DoNotOptimize(reader->seen);
    // Tests the total, not the average, so a single allocation in any timed frame is enough.
    if (allocations != 0) state.SkipWithError("input frames allocated on the heap");
}
BENCHMARK(BM_InputFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
