// Text layout costs: a paragraph of Arabic and Japanese shaped and laid out from scratch (what a
// screen pays once when its texts change), the same paragraph wrapped again at another width (a
// resized box: no shaping), and a HUD clock that changes every other frame. Steady frames must
// not allocate.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/platform/HeadlessEngine.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "support/CountingAllocator.h"

using namespace engine;

namespace {

// About 200 characters: a wrapped Arabic paragraph with digits and a Latin word, then Japanese.
constexpr const char* kParagraph =
    "مرحبا بك في المستوى 12 من العالم الأول. اقفز وبدّل لونك بين الأحمر والأزرق قبل أن تلمس "
    "سطحًا من اللون الآخر، واجمع كل العملات والبلورات لتحصل على Gold.\n"
    "ジャンプして色を切り替えよう。赤と青の床に気をつけて、すべてのコインとクリスタルを集めれば、"
    "金メダルがもらえます。";

FontChain* Chain(benchmark::State& state) {
  FontChain* chain = FontChain::For("DejaVuSans");
  if (chain == nullptr || Font::FindFile("NotoSansArabic-Regular").empty() ||
      Font::FindFile("NotoSansCJK-Regular").empty()) {
    state.SkipWithError("the fonts of scripts/install-deps are not installed");
    return nullptr;
  }
  return chain;
}

TextStyle ParagraphStyle() {
  TextStyle style;
  style.fontSize = 28;
  style.alignment = TextAnchor::UpperCenter;
  style.horizontalOverflow = HorizontalWrapMode::Wrap;
  return style;
}

void BM_ShapeAndLayOutParagraph(benchmark::State& state) {
  HeadlessEngine engine;
  FontChain* chain = Chain(state);
  if (chain == nullptr) return;
  TextLayout layout;
  const TextStyle style = ParagraphStyle();
  const Rect rect{0, 0, 640, 480};
  for (int i = 0; i < 3; ++i) layout.Build(kParagraph, style, rect, 1.5f, *chain);  // glyphs rasterised
  for (auto _ : state) {
    layout.Build(kParagraph, style, rect, 1.5f, *chain);
    benchmark::DoNotOptimize(layout.glyphs().data());
  }
  state.counters["glyphs"] = static_cast<double>(layout.glyphs().size());
  state.counters["lines"] = layout.lineCount();
}
BENCHMARK(BM_ShapeAndLayOutParagraph)->Unit(benchmark::kMicrosecond);

void BM_RewrapParagraph(benchmark::State& state) {
  HeadlessEngine engine;
  FontChain* chain = Chain(state);
  if (chain == nullptr) return;
  TextLayout layout;
  const TextStyle style = ParagraphStyle();
  int frame = 0;
  const auto step = [&] {
    const float width = 520.0f + static_cast<float>(frame++ % 8) * 20.0f;  // the box is resized every frame
    layout.Update(kParagraph, style, Rect{0, 0, width, 480}, 1.5f, *chain);
  };
  for (int i = 0; i < 20; ++i) step();
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    step();
    allocations += AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  if (allocations != 0) state.SkipWithError("re-wrapping a shaped paragraph allocated on the heap");
}
BENCHMARK(BM_RewrapParagraph)->Unit(benchmark::kMicrosecond);

void BM_ClockText(benchmark::State& state) {
  HeadlessEngine engine;
  FontChain* chain = Chain(state);
  if (chain == nullptr) return;
  TextLayout layout;
  TextStyle style;
  style.fontSize = 44;
  char text[16];
  int frame = 0;
  const auto step = [&] {
    ++frame;
    std::snprintf(text, sizeof text, "%02d.%02d", (frame / 120) % 100, (frame / 2) % 100);
    layout.Update(text, style, Rect{0, 0, 200, 72}, 1.5f, *chain);
  };
  for (int i = 0; i < 400; ++i) step();
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    step();
    allocations += AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  if (allocations != 0) state.SkipWithError("the clock's text allocated on the heap");
}
BENCHMARK(BM_ClockText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
