// Control states and how they show (tint fades in real time, animation triggers, the highlight
// object), toggles and toggle groups, and the slider driven by the player.
#include "ui/UiFixture.h"

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

// Counts the events a control sends and keeps the last value, so a test can tell no event from an
// event with an unchanged value. It sits on the control's own object, and Listen connects it.
class Changes : public Behaviour {
 public:
  // Listen names its method by string, so the names registered here must match the "OnBool" and
  // "OnFloat" the tests pass. Renaming a handler means changing both places.
  static void Describe(TypeInfo<Changes>& t) {
    t.Method("OnBool", &Changes::OnBool).Method("OnFloat", &Changes::OnFloat);
  }
  bool ReceivesFrameCalls() const override { return false; }
  void OnBool(bool v) {
    ++calls;
    lastBool = v;
  }
  void OnFloat(float v) {
    ++calls;
    lastFloat = v;
  }
  int calls = 0;
  bool lastBool = false;
  // Starts outside the slider's 0 to 1 range, so a missing event can't pass for a reported 0.
  float lastFloat = -1;
};

// Adds one persistent call to an event. eventArgument is set so that the handler gets the event's
// own value, which lastBool and lastFloat then hold.
void Listen(PersistentCalls& calls, Changes* target, const char* method) {
  PersistentCall call;
  call.target = target;
  call.method = method;
  call.eventArgument = true;
  calls.calls.push_back(call);
}

using Widgets = uitest::UiFixture;

// Climbs the precedence one state at a time without leaving the earlier ones: hover, then
// selection, then a held touch, then disabled. Each check therefore has all the weaker causes
// still present.
TEST_F(Widgets, StatesFollowPrecedenceAndTintTheGraphicOverTheFade) {
  Button* b = NewButton("B", 100, 100, 300, 200);
  b->colors.normalColor = {1, 1, 1, 1};
  b->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
  b->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  // Above 1 on purpose: the tint itself is not clamped, only the drawn colour is, as the end of
  // this test shows.
  b->colors.selectedColor = {2, 2, 2, 1};
  b->colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
  b->colors.fadeDuration = 0.2f;
  UIImage* image = b->GetComponent<UIImage>();
  engine.Step();
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Normal);

  input.MoveMouse({200, 150});  // hover
  engine.Step();
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Highlighted);
  b->Select();
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Selected) << "selection over hover";
  input.Touch(1, TouchPhase::Began, {200, 150});
  engine.Step();
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed) << "a held press over selection";
  b->interactable = false;
  engine.Step();
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled) << "disabled over everything";
  // With the button enabled again and the touch lifted, the selection made earlier is what
  // remains, although the mouse never left.
  b->interactable = true;
  input.Touch(1, TouchPhase::Ended, {200, 150});
  engine.Step();
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Selected);

  // The tint fades on real time, also while the game's time stands still.
  b->ApplyStateInstantly();
  EXPECT_FLOAT_EQ(image->tint.r, 2.0f);
  Time::SetTimeScale(0.0f);
  // Both causes have to go for the button to reach Normal: clearing the selection alone would
  // leave it Highlighted under the mouse.
  EventSystem::SetSelectedGameObject(nullptr);
  input.MoveMouse({900, 600});
  engine.Step(6);  // 0.1 s of 0.2
  // One frame of 1/60 s is about 0.08 of the fade, so the tolerance of 0.1 allows the fade to
  // start a frame early or late.
  EXPECT_NEAR(image->tint.r, 1.5f, 0.1f) << "half way from selected (2) to normal (1)";
  // 13 frames make about 0.217 s, just past the fade's 0.2 s, so the tint must have landed exactly
  // on 1.
  engine.Step(7);
  EXPECT_FLOAT_EQ(image->tint.r, 1.0f);
  // The time scale is static and would carry over into later tests. The checks above are EXPECTs,
  // which don't end the test, so a failed one still reaches this line.
  Time::SetTimeScale(1.0f);

  // Drawn colour = colour × tint, clamped.
  image->color = {0.5f, 0.5f, 0.5f, 0.5f};
  // With colour 0.5 throughout: red 0.5 × 3 = 1.5 is clamped to 1, green 0.5 × 1 = 0.5, blue 0.5 ×
  // 0.5 = 0.25, and alpha 0.5 × 4 = 2 is clamped to 1.
  image->tint = {3, 1, 0.5f, 4};
  UiDrawList list;
  list.Build(1280, 720);
  ASSERT_FALSE(list.vertices().empty());
  const Color drawn = list.vertices()[0].color;
  EXPECT_FLOAT_EQ(drawn.r, 1.0f);
  EXPECT_FLOAT_EQ(drawn.g, 0.5f);
  EXPECT_FLOAT_EQ(drawn.b, 0.25f);
  EXPECT_FLOAT_EQ(drawn.a, 1.0f);
}

// No frame is stepped here, so every check sees what the call itself did to the triggers and to
// the highlight object.
TEST_F(Widgets, AnimationTransitionSetsOneStateTriggerAtATime) {
  Button* b = NewButton("B", 100, 100, 300, 200);
  auto* animator = b->gameObject().AddComponent<Animator>();
  b->transition = SelectableTransition::Animation;
  GameObject* frame = NewElement("Frame", 90, 90, 310, 210, &b->gameObject());
  b->highlightObject = frame;
  b->ApplyStateInstantly();
  EXPECT_TRUE(animator->IsTriggerSet("Normal"));
  EXPECT_FALSE(frame->activeSelf());

  b->Select();
  EXPECT_TRUE(animator->IsTriggerSet("Selected"));
  EXPECT_FALSE(animator->IsTriggerSet("Normal")) << "the others are reset";
  EXPECT_TRUE(frame->activeSelf()) << "the highlight shows while selected";

  b->SetInteractable(false);
  EXPECT_TRUE(animator->IsTriggerSet("Disabled"));
  EXPECT_FALSE(animator->IsTriggerSet("Selected"));
  EXPECT_FALSE(frame->activeSelf());

  b->animationTriggers.normalTrigger = "Idle";  // names come from scene data
  // The selection is cleared while the button is still disabled. Otherwise enabling it would lead
  // back to Selected and the renamed normal trigger would not be set.
  EventSystem::SetSelectedGameObject(nullptr);
  b->SetInteractable(true);
  EXPECT_TRUE(animator->IsTriggerSet("Idle"));
}

TEST_F(Widgets, TogglesFlipAndGroupsKeepExactlyOneOn) {
  GameObject* groupObject = NewElement("Tabs", 0, 0, 1280, 720, nullptr, false);
  auto* group = groupObject->AddComponent<ToggleGroup>();
  Toggle* tabs[3];
  Changes* changes[3];
  for (int i = 0; i < 3; ++i) {
    // The tabs span x 100 to 250, 300 to 450 and 500 to 650. The taps below rely on this: 400 hits
    // T1 and 520 hits T2.
    const float x = 100.0f + 200.0f * static_cast<float>(i);
    GameObject* go = NewElement(i == 0 ? "T0" : i == 1 ? "T1" : "T2", x, 100, x + 150, 150, groupObject);
    GameObject* check = NewElement("Check", x, 100, x + 20, 120, go);
    tabs[i] = go->AddComponent<Toggle>();
    tabs[i]->SetGraphic(check->GetComponent<UIImage>());
    changes[i] = go->AddComponent<Changes>();
    // Connected before the group's Start runs, so the switch-on at start is counted as the first
    // of the two calls expected of T0.
    Listen(tabs[i]->onValueChanged, changes[i], "OnBool");
    tabs[i]->SetGroup(group);
  }
  engine.Step(2);  // the group's Start: none was on, so the first is
  EXPECT_TRUE(tabs[0]->isOn());
  EXPECT_TRUE(tabs[0]->graphic->enabled());
  EXPECT_FALSE(tabs[1]->graphic->enabled());
  EXPECT_EQ(group->ActiveToggle(), tabs[0]);

  Tap(400, 120);  // T1
  EXPECT_TRUE(tabs[1]->isOn());
  EXPECT_FALSE(tabs[0]->isOn());
  EXPECT_EQ(changes[1]->calls, 1);
  EXPECT_TRUE(changes[1]->lastBool);
  EXPECT_EQ(changes[0]->calls, 2) << "on at start, then off";
  EXPECT_FALSE(changes[0]->lastBool);

  Tap(400, 120);  // T1 again: the last one on stays on
  EXPECT_TRUE(tabs[1]->isOn());
  group->allowSwitchOff = true;
  Tap(400, 120);
  EXPECT_FALSE(tabs[1]->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());

  // Submit flips the selected one; without a group a toggle simply flips.
  tabs[2]->SetGroup(nullptr);
  // Return goes to the selected object, so the toggle needs the selection before the key is
  // tapped.
  tabs[2]->Select();
  TapKey(KeyCode::Return);
  EXPECT_TRUE(tabs[2]->isOn());
  TapKey(KeyCode::Return);
  EXPECT_FALSE(tabs[2]->isOn());
  const int before = changes[2]->calls;
  tabs[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes[2]->calls, before);
  tabs[2]->interactable = false;
  Tap(520, 120);
  EXPECT_TRUE(tabs[2]->isOn()) << "a disabled toggle ignores taps";
}

// The track runs from x 100 to 500, so a pointer at x gives (x - 100) / 400: 200 is 0.25, 400 is
// 0.75, and 900 would be 2 and is clamped to 1.
TEST_F(Widgets, SlidersFollowThePointerAndStepWithMoves) {
  GameObject* go = NewElement("Volume", 100, 100, 500, 140);
  GameObject* fill = NewElement("Fill", 0, 0, 0, 0, go, false);
  // Stretches the fill over the whole track. The slider then shows its value by moving
  // anchorMax.x, which is why the anchor is checked rather than a size.
  fill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  auto* slider = go->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  auto* changes = go->AddComponent<Changes>();
  Listen(slider->onValueChanged, changes, "OnFloat");
  slider->SetValueWithoutNotify(0.0f);
  engine.Step();

  input.Touch(1, TouchPhase::Began, {200, 120});  // a quarter along
  engine.Step();
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  EXPECT_NEAR(fill->GetComponent<RectTransform>()->anchorMax.x, 0.25f, 1e-4f);
  input.Touch(1, TouchPhase::Moved, {400, 120});
  engine.Step();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f) << "dragging along the track";
  input.Touch(1, TouchPhase::Moved, {900, 120});
  engine.Step();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "clamped at the end";
  input.Touch(1, TouchPhase::Ended, {900, 120});
  engine.Step();
  EXPECT_FLOAT_EQ(changes->lastFloat, 1.0f);

  slider->Select();
  TapKey(KeyCode::LeftArrow);
  EXPECT_NEAR(slider->value(), 0.9f, 1e-4f) << "a tenth of the range per move";
  slider->wholeNumbers = true;
  // A tenth of the range 0 to 10 is 1, so one key press takes the whole-number slider from 3 to 4.
  slider->maxValue = 10;
  slider->SetValue(3);
  TapKey(KeyCode::RightArrow);
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
  EXPECT_EQ(Selected(), go) << "left and right change the value instead of moving away";
}

}  // namespace

DICHROMA_COMPONENT(Changes)
