// A frame of a menu screen: 20 level cards, each with a title, a number, a filled badge and its
// own animation state machine (content/anim/demo/Card: slide in, idle loop, highlight blends, pops,
// fades out), advanced by the engine's frame and drawn into the interface's draw list. Reports the
// CPU of the whole frame (engine frame with the animators, then the draw list; each also on its
// own as a counter) and the heap allocations per frame once every card is shown: any allocation
// fails the program (exit 1), so CTest's ui.menu_frame_allocates_nothing guards it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "support/CountingAllocator.h"

using namespace engine;

// What the show clip's event calls on a card.
class BenchCard : public Behaviour {
public:
    static void Describe(TypeInfo<BenchCard>& t) { t.Method("CardDidShow", &BenchCard::CardDidShow); }
    void CardDidShow() { ++shown; }
    int shown = 0;
};
DICHROMA_COMPONENT(BenchCard)

namespace {

bool g_failed = false;

GameObject* Element(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetOffsets(offsetMin, offsetMax);
    return go;
}

void BM_MenuFrameWith20AnimatedCards(benchmark::State& state) {
    HeadlessEngine engine;
    if (Font::Find("DejaVuSans") == nullptr) {
        state.SkipWithError("fonts-dejavu-core is not installed");
        g_failed = true;
        return;
    }
    GameObject* root = GameObject::Create("LevelSelection");
    root->AddComponent<Canvas>();
    Element("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<UIImage>()->color = Color{0.1f, 0.15f, 0.3f, 1};
    std::vector<Animator*> animators;
    std::vector<BenchCard*> cards;
    for (int i = 0; i < 20; ++i) {
        const Vector2 at{0.1f + 0.2f * static_cast<float>(i % 5), 0.8f - 0.2f * static_cast<float>(i / 5)};
        GameObject* card = Element("Card", root, at, at, {-100, -60}, {100, 60});
        card->AddComponent<CanvasGroup>();
        card->AddComponent<UIImage>()->color = Color{0.95f, 0.95f, 1.0f, 1};
        cards.push_back(card->AddComponent<BenchCard>());
        auto* title = Element("Title", card, {0, 0.5f}, {1, 1}, {8, 0}, {-8, -8})->AddComponent<UIText>();
        title->fontSize = 28;
        title->color = Color{0.1f, 0.1f, 0.2f, 1};
        char text[32];
        std::snprintf(text, sizeof text, "Level %d", i + 1);
        title->SetText(text);
        auto* number = Element("Number", card, {0, 0}, {0.5f, 0.5f}, {8, 8}, {0, 0})->AddComponent<UIText>();
        number->fontSize = 22;
        number->color = Color{0.2f, 0.2f, 0.3f, 1};
        std::snprintf(text, sizeof text, "I - %d", i + 1);
        number->SetText(text);
        auto* badge = Element("Badge", card, {1, 0}, {1, 0}, {-56, 8}, {-8, 56})->AddComponent<UIImage>();
        badge->fillMethod = ImageFillMethod::Radial360;
        badge->color = Color{1.0f, 0.8f, 0.2f, 1};
        Animator* animator = card->AddComponent<Animator>();
        animator->SetController("demo/Card");
        if (animator->runtimeController() == nullptr) {
            state.SkipWithError("content/anim/demo/Card.controller.json did not load");
            g_failed = true;
            return;
        }
        animators.push_back(animator);
    }
    UiDrawList list;
    int frame = 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, drawListTime{};
    const auto frameStep = [&] {
        ++frame;
        // The player moves the highlight along the row every 10 frames; every 25 frames a card pops,
        // and every 90 frames one card hides for a second and comes back.
        const int highlighted = (frame / 10) % 20;
        for (int i = 0; i < 20; ++i) animators[static_cast<size_t>(i)]->SetBool("Highlighted", i == highlighted);
        if (frame % 25 == 0) animators[static_cast<size_t>((frame / 25) % 20)]->SetTrigger("Pop");
        const int hidden = (frame / 90) % 20;
        for (int i = 0; i < 20; ++i) animators[static_cast<size_t>(i)]->SetBool("Show", i != hidden || frame % 90 > 60);
        const Clock::time_point start = Clock::now();
        engine.Step(1);
        const Clock::time_point stepped = Clock::now();
        list.Build(1280, 720);
        engineTime += stepped - start;
        drawListTime += Clock::now() - stepped;
    };
    for (int i = 0; i < 600; ++i) frameStep();  // every card shown, every state and glyph met
    if (AllocationCount() == 0) {
        state.SkipWithError("the counting operator new is not in use: allocations cannot be measured");
        g_failed = true;
        return;
    }
    long allocations = 0, frames = 0;
    engineTime = drawListTime = {};
    for (auto _ : state) {
        const long before = AllocationCount();
        frameStep();
        allocations += AllocationCount() - before;
        ++frames;
    }
    int shown = 0;
    for (BenchCard* card : cards) shown += card->shown;
    const auto perFrameMicroseconds = [frames](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(frames);
    };
    // The engine frame is the animators' work (the scene has no other behaviours); the draw list
    // is the interface's layout and triangles.
    state.counters["engine_frame_us"] = perFrameMicroseconds(engineTime);
    state.counters["draw_list_us"] = perFrameMicroseconds(drawListTime);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["batches"] = static_cast<double>(list.batches().size());
    state.counters["triangles"] = list.triangleCount();
    state.counters["cards_shown_events"] = shown;
    if (allocations != 0) {
        state.SkipWithError("steady-state menu frames allocated on the heap");
        g_failed = true;
    }
}
BENCHMARK(BM_MenuFrameWith20AnimatedCards)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
