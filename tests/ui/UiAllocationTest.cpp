// A menu's steady frames allocate nothing: a scroll list of 20 buttons laid out by a column,
// navigated with held and tapped keys, dragged and flicked, hovered, with tints fading.
#include "ui/UiFixture.h"

#include "support/CountingNew.h"

using namespace engine;

namespace {

using UiAllocation = uitest::UiFixture;

TEST_F(UiAllocation, NavigatingScrollingAndHoveringAMenuAllocateNothing) {
  GameObject* view = NewElement("View", 100, 100, 600, 600);
  view->AddComponent<RectMask>();
  GameObject* content = NewElement("Content", 0, 0, 0, 0, view, false);
  auto* rt = content->GetComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->pivot = {0.5f, 1};
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->spacing = 10;
  column->childControlWidth = true;
  column->childForceExpandWidth = true;
  content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  Button* first = nullptr;
  for (int i = 0; i < 20; ++i) {
    Button* b = NewButton("Row", 0, 0, 100, 80, content);
    b->navigation.mode = NavigationMode::Vertical;
    b->navigation.wrapAround = true;
    if (first == nullptr) first = b;
  }
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = rt;
  scroll->horizontal = false;
  first->Select();

  // One round of everything the menu does, so every buffer has grown to its size.
  auto round = [&] {
    input.Tap(KeyCode::DownArrow);
    engine.Step();
    input.Press(KeyCode::DownArrow);
    engine.Step(40);  // repeats
    input.Release(KeyCode::DownArrow);
    input.MoveMouse({300, 300});
    engine.Step();
    input.MoveMouse({300, 420});
    engine.Step();
    input.Touch(1, TouchPhase::Began, {300, 300});
    engine.Step();
    for (int i = 1; i <= 8; ++i) {
      input.Touch(1, TouchPhase::Moved, {300, 300 + 15.0f * static_cast<float>(i)});
      engine.Step();
    }
    input.Touch(1, TouchPhase::Ended, {300, 420});
    engine.Step(30);  // inertia and the spring
    input.Scroll({0, 1});
    engine.Step(5);
    input.Tap(KeyCode::UpArrow);
    engine.Step(10);
  };
  engine.Step(2);
  round();
  round();
  const long before = testsupport::g_allocations.load();
  round();
  EXPECT_EQ(testsupport::g_allocations.load() - before, 0);
  EXPECT_NE(Selected(), nullptr);
}

}  // namespace
