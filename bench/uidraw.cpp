// The CPU side of drawing a HUD: building the interface's triangles (layout of a changing clock,
// filled images, group alpha) for one frame, and heap allocations per frame (must be zero once the
// clock's glyphs are in the font atlas).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "support/CountingAllocator.h"
#include "support/SteadyFrames.h"

using namespace engine;

namespace {

// Offsets are measured from the anchors: equal anchors give a fixed size, split anchors stretch
// with the parent.
GameObject* Element(GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
  GameObject* go = GameObject::Create("Element");
  go->transform().SetParent(&parent->transform(), false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetOffsets(offsetMin, offsetMax);
  return go;
}

// The scene is built and warmed up outside the timed loop. The library may call this several times
// with different iteration counts, and each call starts from a new HUD.
void BM_HudDrawList(benchmark::State& state) {
  HeadlessEngine engine;
  if (Font::Find("DejaVuSans") == nullptr) {
    state.SkipWithError("fonts-dejavu-core is not installed");
    return;
  }
  GameObject* root = GameObject::Create("HUD");
  root->AddComponent<Canvas>();
  // A strip 72 high along the top edge; y grows upward, hence the negative offset.
  GameObject* bar = Element(root, {0, 1}, {1, 1}, {0, -72}, {0, 0});
  bar->AddComponent<UIImage>()->color = Color{0, 0, 0, 0.5f};
  auto* icon = Element(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {-118, -18}, {-82, 18})->AddComponent<UIImage>();
  icon->fillMethod = ImageFillMethod::Radial360;
  icon->fillAmount = 0.7f;
  // 200 wide, from 70 left of the centre to 130 right of it, and as tall as the bar.
  auto* clock = Element(bar, {0.5f, 0}, {0.5f, 1}, {-70, 0}, {130, 0})->AddComponent<UIText>();
  clock->fontSize = 44;
  clock->text.reserve(16);
  auto* countdown = Element(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-90, -90}, {90, 90})->AddComponent<UIImage>();
  countdown->fillMethod = ImageFillMethod::Radial360;
  for (int i = 0; i < 2; ++i) {
    // The two bars span y 40 to 64 and 80 to 104, each 320 wide.
    GameObject* boost = Element(root, {0, 0}, {0, 0}, {40, 40.0f + 40 * i}, {360, 64.0f + 40 * i});
    boost->AddComponent<CanvasGroup>()->alpha = 0.8f;
    boost->AddComponent<UIImage>()->color = Color{0, 0, 0, 0.4f};
    // Inset by 4 on each side, which leaves 312 by 16 for the fill.
    auto* fill = Element(boost, {0, 0}, {1, 1}, {4, 4}, {-4, -4})->AddComponent<UIImage>();
    fill->fillMethod = ImageFillMethod::Horizontal;
    fill->fillAmount = 0.6f;
  }
  // Kept across frames so that buffers grown in the warm-up serve the measured ones.
  UiDrawList list;
  char text[16];
  int frame = 0;
  const auto frameStep = [&] {
    ++frame;
    if (frame % 2 == 0) {  // the clock changes every other frame
      // Runs on even frames, so the last digit is always even, yet the tens digit still passes
      // through 0 to 9 every 100 frames.
      std::snprintf(text, sizeof text, "%02d.%02d", (frame / 60) % 100, frame % 100);
      clock->SetText(text);
    }
    // Sweeps from 0 to 0.99, then starts again.
    countdown->fillAmount = static_cast<float>(frame % 100) / 100.0f;
    list.Build(1280, 720);
  };
  // 200 frames cover two full cycles of the countdown and of the clock's second field.
  for (int i = 0; i < 200; ++i) frameStep();  // every digit rasterised, buffers grown
  double allocationsPerFrame = 0;
  if (!MeasureSteadyFrames(state, frameStep, allocationsPerFrame)) return;
  state.counters["allocs_per_frame"] = allocationsPerFrame;
  // Batches and triangles describe the last frame built, not a mean.
  state.counters["batches"] = static_cast<double>(list.batches().size());
  state.counters["triangles"] = list.triangleCount();
  // One allocation in any measured frame makes the mean nonzero, so an exact comparison works.
  if (allocationsPerFrame != 0) state.SkipWithError("steady-state HUD frames allocated on the heap");
}
BENCHMARK(BM_HudDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
