// Layout and state rules of the interface elements: rectangles from anchors and offsets under a
// scaled canvas, group alpha and locks, slider fill, button presses.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/GameObject.h"
#include "engine/base/Runtime.h"
#include "engine/base/Transform.h"
#include "engine/ui/Ui.h"
#include "engine/platform/HeadlessEngine.h"

using namespace engine;

namespace {

class UiLayout : public ::testing::Test {
 protected:
  GameObject* NewObject(const char* name) { return GameObject::Create(name); }
  HeadlessEngine _engine;
};

TEST_F(UiLayout, AnchorsAndOffsetsPlaceAnElementOnAScaledCanvas) {
  GameObject* root = NewObject("Canvas");
  root->AddComponent<Canvas>();  // reference 1280x720
  GameObject* bar = NewObject("TopBar");
  bar->transform().SetParent(&root->transform(), false);
  auto* barRect = bar->AddComponent<RectTransform>();
  barRect->SetAnchors({0, 1}, {1, 1});
  barRect->SetOffsets({0, -80}, {0, 0});  // 80 units tall along the top edge
  GameObject* clock = NewObject("Clock");
  clock->transform().SetParent(&bar->transform(), false);
  auto* clockRect = clock->AddComponent<RectTransform>();
  clockRect->SetAnchors({0.5f, 0}, {0.5f, 1});
  clockRect->SetOffsets({-100, 10}, {100, -10});

  Rect r;
  ASSERT_TRUE(RectTransform::CanvasRect(*clock, 1920, 1080, r));  // 1.5 pixels per unit
  EXPECT_FLOAT_EQ(r.x, 1280 / 2.0f - 100);
  EXPECT_FLOAT_EQ(r.width, 200);
  EXPECT_FLOAT_EQ(r.y, 720 - 80 + 10);
  EXPECT_FLOAT_EQ(r.height, 60);

  ASSERT_TRUE(RectTransform::ScreenRect(*clock, 1920, 1080, r));  // pixels, y down from the top
  EXPECT_FLOAT_EQ(r.x, (640 - 100) * 1.5f);
  EXPECT_FLOAT_EQ(r.width, 300);
  EXPECT_FLOAT_EQ(r.y, 10 * 1.5f);
  EXPECT_FLOAT_EQ(r.height, 90);

  // A wider screen widens the canvas, not the unit.
  ASSERT_TRUE(RectTransform::CanvasRect(*bar, 2560, 720, r));
  EXPECT_FLOAT_EQ(r.width, 2560);

  GameObject* loose = NewObject("Loose");
  loose->AddComponent<RectTransform>();
  EXPECT_FALSE(RectTransform::CanvasRect(*loose, 100, 100, r));
}

// Every aspect from 9:21 portrait to 21:9 shows the whole reference rectangle: a panel as wide
// as the reference, centred, stays inside the screen (a narrow window once cut the pause menu
// off on both sides).
TEST_F(UiLayout, TheReferenceRectangleFitsEveryAspect) {
  GameObject* root = NewObject("Canvas");
  Canvas* canvas = root->AddComponent<Canvas>();
  GameObject* panel = NewObject("Panel");
  panel->transform().SetParent(&root->transform(), false);
  auto* rect = panel->AddComponent<RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetOffsets({-640, -360}, {640, 360});  // the whole 1280 x 720 reference
  struct Case {
    float width, height;
    float canvasWidth, canvasHeight;
  };
  const Case cases[] = {
      {300, 700, 1280, 1280 * 700 / 300.0f},    // 9:21 portrait
      {400, 700, 1280, 2240},                   // the narrow window
      {1024, 768, 1280, 960},                   // 4:3
      {1280, 720, 1280, 720},                   // the reference
      {1920, 1080, 1280, 720},
      {2560, 1080, 720 * 2560 / 1080.0f, 720},  // 21:9
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.width)) + "x" + std::to_string(static_cast<int>(c.height)));
    const Rect canvasRect = canvas->CanvasRect(c.width, c.height);
    EXPECT_NEAR(canvasRect.width, c.canvasWidth, 0.01f);
    EXPECT_NEAR(canvasRect.height, c.canvasHeight, 0.01f);
    Rect r;
    ASSERT_TRUE(RectTransform::ScreenRect(*panel, c.width, c.height, r));
    EXPECT_GE(r.x, -0.01f);
    EXPECT_GE(r.y, -0.01f);
    EXPECT_LE(r.x + r.width, c.width + 0.01f);
    EXPECT_LE(r.y + r.height, c.height + 0.01f);
  }
}

TEST_F(UiLayout, GroupsMultiplyAlphaAndLockButtonsBelowThem) {
  GameObject* root = NewObject("Canvas");
  root->AddComponent<Canvas>();
  auto* outer = root->AddComponent<CanvasGroup>();
  GameObject* panel = NewObject("Panel");
  panel->transform().SetParent(&root->transform(), false);
  auto* inner = panel->AddComponent<CanvasGroup>();
  auto* button = panel->AddComponent<Button>();
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*panel), 0.25f);
  EXPECT_TRUE(button->Press());
  outer->interactable = false;
  EXPECT_FALSE(button->Press());
  outer->interactable = true;
  button->interactable = false;
  EXPECT_FALSE(button->Press());
  button->interactable = true;
  panel->SetActive(false);
  EXPECT_FALSE(button->Press());
}

TEST_F(UiLayout, SliderClampsAndDrivesItsFill) {
  GameObject* go = NewObject("Bar");
  auto* fill = NewObject("Fill")->AddComponent<RectTransform>();
  auto* slider = go->AddComponent<Slider>();
  slider->fillRect = fill;
  struct Case { float set, value, anchor; } cases[] = {{0.25f, 0.25f, 0.25f}, {2, 1, 1}, {-1, 0, 0}, {NAN, 0, 0}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    EXPECT_FLOAT_EQ(fill->anchorMax.x, c.anchor) << c.set;
  }
}

TEST_F(UiLayout, SetTextCountsOnlyRealChangesAndKeepsCapacity) {
  auto* text = NewObject("Clock")->AddComponent<UIText>();
  text->text.reserve(15);
  const char* before = text->text.data();
  const uint32_t count = text->changeCount();
  text->SetText("07.50");
  text->SetText("07.50");
  EXPECT_EQ(text->changeCount(), count + 1);
  EXPECT_EQ(text->text.data(), before);
}

}  // namespace
