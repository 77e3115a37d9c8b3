// Taps and clicks on buttons: the topmost hit area wins, locked groups refuse, groups that let taps
// through are skipped, rotated elements are hit where they are drawn, and a press needs the touch
// to begin and end on the same button.
#include <gtest/gtest.h>

#include "engine/base/GameObject.h"
#include "engine/base/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiPointer.h"

using namespace engine;

namespace {

class PressCounter : public Behaviour {
 public:
  static void Describe(TypeInfo<PressCounter>& t) { t.Method("Count", &PressCounter::Count); }
  bool ReceivesFrameCalls() const override { return false; }
  void Count() { ++presses; }
  int presses = 0;
};

class UiPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::Create("Canvas");
    canvas = go->AddComponent<Canvas>();  // 1280 x 720 units on a 1280 x 720 screen
  }
  // A button with an image at x0..x1, y0..y1 (canvas units, y up) that counts its presses.
  Button* NewButton(const char* name, GameObject* parent, float x0, float y0, float x1, float y1) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetOffsets({x0, y0}, {x1, y1});
    go->AddComponent<UIImage>();
    auto* counter = go->AddComponent<PressCounter>();
    auto* button = go->AddComponent<Button>();
    PersistentCall call;
    call.target = counter;
    call.method = "Count";
    button->onClick.calls.push_back(call);
    return button;
  }
  static int Presses(Button* b) { return b->GetComponent<PressCounter>()->presses; }
  Button* At(float x, float y) { return UiPointer::ButtonAt({x, y}, 1280, 720); }

  HeadlessEngine _engine;
  Canvas* canvas = nullptr;
};

TEST_F(UiPointerTest, TopmostHitAreaWins) {
  Button* below = NewButton("Below", &canvas->gameObject(), 0, 0, 200, 200);
  Button* above = NewButton("Above", &canvas->gameObject(), 100, 100, 300, 300);
  EXPECT_EQ(At(50, 50), below);
  EXPECT_EQ(At(150, 150), above);  // later sibling draws over
  EXPECT_EQ(At(500, 500), nullptr);
  above->transform().SetAsFirstSibling();
  EXPECT_EQ(At(150, 150), below);

  // A label without a button over the button swallows the tap; without raycastTarget it does not.
  GameObject* label = GameObject::Create("Label");
  label->transform().SetParent(&canvas->gameObject().transform(), false);
  label->AddComponent<RectTransform>();  // whole canvas
  auto* text = label->AddComponent<UIText>();
  EXPECT_EQ(At(150, 150), nullptr);
  text->raycastTarget = false;
  EXPECT_EQ(At(150, 150), below);

  // A child image without a button passes the tap to its parent's button.
  GameObject* icon = GameObject::Create("Icon");
  icon->transform().SetParent(&below->transform(), false);
  icon->AddComponent<RectTransform>();
  icon->AddComponent<UIImage>();
  EXPECT_EQ(At(20, 20), below);

  // A canvas of a higher sorting order lies over everything.
  GameObject* overlay = GameObject::Create("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 10;
  Button* modal = NewButton("Modal", overlay, 0, 0, 1280, 720);
  EXPECT_EQ(At(20, 20), modal);
  overlay->SetActive(false);
  EXPECT_EQ(At(20, 20), below);
}

TEST_F(UiPointerTest, GroupsLockOrLetTapsThrough) {
  Button* back = NewButton("Back", &canvas->gameObject(), 0, 0, 400, 400);
  GameObject* panel = GameObject::Create("Panel");
  panel->transform().SetParent(&canvas->gameObject().transform(), false);
  panel->AddComponent<RectTransform>();
  auto* group = panel->AddComponent<CanvasGroup>();
  Button* front = NewButton("Front", panel, 0, 0, 200, 200);

  group->interactable = false;  // still the topmost hit, but it refuses the press
  EXPECT_EQ(At(100, 100), front);
  EXPECT_FALSE(front->Press());
  group->blocksRaycasts = false;  // the branch lets taps through to what lies below
  EXPECT_EQ(At(100, 100), back);
}

TEST_F(UiPointerTest, RotatedButtonsAreHitWhereTheyAreDrawn) {
  Button* bar = NewButton("Bar", &canvas->gameObject(), 100, 190, 300, 210);  // 200 x 20 around (200, 200)
  EXPECT_EQ(At(290, 200), bar);
  EXPECT_EQ(At(200, 290), nullptr);
  bar->transform().SetLocalEulerAngles({0, 0, 90});  // now 20 x 200, standing up
  EXPECT_EQ(At(290, 200), nullptr);
  EXPECT_EQ(At(200, 290), bar);
}

TEST_F(UiPointerTest, ATapPressesTheButtonItBeganAndEndedOn) {
  ScriptedInput input;
  Button* a = NewButton("A", &canvas->gameObject(), 0, 0, 100, 100);
  Button* b = NewButton("B", &canvas->gameObject(), 200, 0, 300, 100);

  input.Touch(1, TouchPhase::Began, {50, 50});
  input.Touch(1, TouchPhase::Ended, {50, 50});  // a click within one frame: began, then ended
  _engine.Step(2);
  EXPECT_EQ(Presses(a), 1);

  input.Touch(2, TouchPhase::Began, {50, 50});
  _engine.Step();
  input.Touch(2, TouchPhase::Moved, {60, 40});
  _engine.Step();
  EXPECT_EQ(Presses(a), 1);  // not yet: still held
  input.Touch(2, TouchPhase::Ended, {60, 40});
  _engine.Step();
  EXPECT_EQ(Presses(a), 2);

  input.Touch(3, TouchPhase::Began, {50, 50});  // dragged off onto another button
  _engine.Step();
  input.Touch(3, TouchPhase::Ended, {250, 50});
  _engine.Step();
  EXPECT_EQ(Presses(a), 2);
  EXPECT_EQ(Presses(b), 0);

  input.Touch(4, TouchPhase::Began, {250, 50});  // cancelled by the system
  _engine.Step();
  input.Touch(4, TouchPhase::Canceled, {250, 50});
  _engine.Step();
  EXPECT_EQ(Presses(b), 0);

  b->interactable = false;
  input.Touch(5, TouchPhase::Began, {250, 50});
  input.Touch(5, TouchPhase::Ended, {250, 50});
  _engine.Step(2);
  EXPECT_EQ(Presses(b), 0);
}

}  // namespace

DICHROMA_COMPONENT(PressCounter)
