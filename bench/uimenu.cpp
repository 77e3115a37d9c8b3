// A frame of a menu screen on the interface toolkit: 20 cards (the shared ui/Card widget) in a
// horizontal scroll list laid out by a row and clipped by a mask, a held arrow key walking the
// selection (tints fading, frames showing), the list gliding to the selected card, and the draw
// list built. Reports the CPU per frame of the engine frame (event system, layout checks, scroll
// view) and of the draw list, and heap allocations per frame (must be zero once shown).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Resources.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawList.h"
#include "support/CountingAllocator.h"
#include "support/SteadyFrames.h"

using namespace engine;

namespace {

void BM_MenuFrame(benchmark::State& state) {
  HeadlessEngine engine;
  ScriptedInput input;
  Renderer::SetFramebufferSize(1280, 720);
  if (Font::Find("DejaVuSans") == nullptr) {
    state.SkipWithError("fonts-dejavu-core is not installed");
    return;
  }
  const GameObject* card = Resources::LoadPrefab("ui/Card");
  if (card == nullptr) {
    state.SkipWithError("content/prefabs/ui/Card.prefab.json does not load");
    return;
  }
  GameObject* root = GameObject::Create("Menu");
  root->AddComponent<Canvas>();
  GameObject* view = GameObject::Create("View");
  view->transform().SetParent(&root->transform(), false);
  auto* viewRect = view->AddComponent<RectTransform>();
  viewRect->SetOffsets({0, 160}, {0, -160});
  view->AddComponent<UIImage>()->color = Color{0, 0, 0, 0.2f};
  view->AddComponent<RectMask>();
  GameObject* content = GameObject::Create("Content");
  content->transform().SetParent(&view->transform(), false);
  auto* contentRect = content->AddComponent<RectTransform>();
  contentRect->SetAnchors({0, 0}, {0, 1});
  contentRect->pivot = {0, 0.5f};
  auto* row = content->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 40;
  row->padding = {460, 460, 50, 50};
  content->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
  char title[32];
  for (int i = 0; i < 20; ++i) {
    GameObject* c = Object::Instantiate(*card, &content->transform());
    std::snprintf(title, sizeof title, "Level %d", i + 1);
    c->transform().Find("Title")->gameObject().GetComponent<UIText>()->SetText(title);
    c->transform().Find("Detail")->gameObject().GetComponent<UIText>()->SetText("17.50  Gold");
    c->GetComponent<Button>()->navigation.wrapAround = true;
  }
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = contentRect;
  scroll->vertical = false;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*contentRect);
  EventSystem::SetSelectedGameObject(&content->transform().GetChild(0)->gameObject());
  input.Press(KeyCode::RightArrow);  // held: a move every 0.1 s after the first half second

  UiDrawList list;
  long frame = 0;
  const auto frameStep = [&] {
    ++frame;
    engine.Step();
    // The list follows the selection, as a carousel would.
    if (GameObject* s = EventSystem::currentSelectedGameObject()) {
      const float target = static_cast<float>(s->transform().GetSiblingIndex()) / 19.0f;
      const float now = scroll->horizontalNormalizedPosition();
      scroll->SetHorizontalNormalizedPosition(now + (target - now) * 0.2f);
    }
    list.Build(1280, 720);
  };
  for (int i = 0; i < 600; ++i) frameStep();  // every card selected at least once, glyphs in the atlas
  double allocationsPerFrame = 0;
  if (!MeasureSteadyFrames(state, frameStep, allocationsPerFrame)) return;
  state.counters["allocs_per_frame"] = allocationsPerFrame;
  state.counters["batches"] = static_cast<double>(list.batches().size());
  state.counters["triangles"] = list.triangleCount();
  if (allocationsPerFrame != 0) state.SkipWithError("steady-state menu frames allocated on the heap");
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
