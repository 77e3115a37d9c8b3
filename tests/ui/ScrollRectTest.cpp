// The scroll view: drags move its content and a flick glides on and slows down (inertia); pulled
// past an end it stretches less than the finger and springs back (elasticity) or stops (clamped);
// the normalised position maps the content's travel to 0..1 and stays 0 when there is nothing to
// scroll; a drag that starts on a button inside cancels its click; the mask hides and shields what
// lies outside the viewport (by the scroll view itself, or by a RectMask).
#include <cmath>

#include "ui/UiFixture.h"

#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

class Clicks : public Behaviour {
 public:
  static void Describe(TypeInfo<Clicks>& t) { t.Method("Count", &Clicks::Count); }
  bool ReceivesFrameCalls() const override { return false; }
  void Count() { ++count; }
  int count = 0;
};

// A 400 x 300 viewport at (100, 100) with a horizontal content 1200 wide along its top left.
class ScrollView : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* view = NewElement("View", 100, 100, 500, 400);
    GameObject* contentObject = NewElement("Content", 0, 0, 0, 0, view);
    content = contentObject->GetComponent<RectTransform>();
    content->pivot = {0, 1};
    SetContentSize(1200, 300);
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    engine.Step();
  }
  void SetContentSize(float w, float h) {
    content->SetAnchors({0, 1}, {0, 1});
    content->SetOffsets({0, -h}, {w, 0});
  }
  // The content's left edge in canvas units (100 when at its start).
  float ContentLeft() {
    Rect r;
    EXPECT_TRUE(scroll->ContentRect(r));
    return r.x;
  }
  // Presses at (x, 250), moves by dx pixels per frame for `frames` frames, and lifts.
  void Drag(float x, float dx, int frames, bool release = true) {
    input.Touch(7, TouchPhase::Began, {x, 250});
    engine.Step();
    for (int i = 1; i <= frames; ++i) {
      input.Touch(7, TouchPhase::Moved, {x + dx * static_cast<float>(i), 250});
      engine.Step();
    }
    if (release) {
      input.Touch(7, TouchPhase::Ended, {x + dx * static_cast<float>(frames), 250});
      engine.Step();
    }
  }

  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollView, AFlickGlidesOnAndSlowsDownByTheDecelerationRate) {
  Drag(400, -10, 12);  // 10 pixels a frame to the left: 600 units per second
  const float atRelease = ContentLeft();
  const float v0 = scroll->velocity().x;
  EXPECT_LT(atRelease, 100 - 100);  // followed the finger past the drag threshold
  EXPECT_LT(v0, -300.0f) << "the drag's speed is kept";
  engine.Step(60);  // one second
  EXPECT_LT(ContentLeft(), atRelease - 100.0f) << "it glides on after the finger lifts";
  EXPECT_NEAR(scroll->velocity().x, v0 * scroll->decelerationRate, std::fabs(v0) * 0.05f);
  engine.Step(300);
  EXPECT_EQ(scroll->velocity().x, 0.0f) << "and comes to rest";

  // Without inertia the content stops where the finger left it.
  scroll->inertia = false;
  Drag(400, -10, 12);
  const float stopped = ContentLeft();
  engine.Step(30);
  EXPECT_FLOAT_EQ(ContentLeft(), stopped);
}

TEST_F(ScrollView, PulledPastAnEndItStretchesLessThanTheFingerAndSpringsBack) {
  Drag(200, 10, 20, false);  // 200 pixels to the right, beyond the content's start
  const float stretched = ContentLeft() - 100.0f;
  EXPECT_GT(stretched, 20.0f);
  EXPECT_LT(stretched, 200.0f - 10.0f - 40.0f) << "rubber: less than the finger's travel";
  input.Touch(7, TouchPhase::Ended, {400, 250});
  engine.Step(60);  // elasticity 0.1 s: back well within a second
  EXPECT_NEAR(ContentLeft(), 100.0f, 0.01f);
  EXPECT_EQ(scroll->velocity().x, 0.0f);

  scroll->movementType = ScrollMovementType::Clamped;
  Drag(200, 10, 20, false);
  EXPECT_FLOAT_EQ(ContentLeft(), 100.0f) << "clamped: it does not leave its end";
  input.Touch(7, TouchPhase::Ended, {400, 250});
  engine.Step();
}

TEST_F(ScrollView, NormalisedPositionMapsTheTravelAndIsZeroWhenNothingScrolls) {
  struct Case {
    float width;       // content width (the view is 400)
    float set;         // normalised position written
    float read;        // and read back
    float left;        // content's left edge after
  };
  const Case cases[] = {
      {1200, 0.0f, 0.0f, 100},  {1200, 1.0f, 1.0f, 100 - 800}, {1200, 0.25f, 0.25f, 100 - 200},
      {400, 0.7f, 0.0f, 100},   // exactly as wide: nothing to scroll, the write is ignored
      {300, 0.7f, 0.0f, 100},   // narrower: the same, no division by a negative travel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    SetContentSize(c.width, 300);
    scroll->SetHorizontalNormalizedPosition(c.set);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.read, 1e-5f);
    EXPECT_NEAR(ContentLeft(), c.left, 1e-3f);
    EXPECT_FALSE(std::isnan(scroll->normalizedPosition().y));
  }
  // A narrow content dragged away springs back to where its pivot puts it.
  SetContentSize(300, 300);
  Drag(300, -10, 15);
  engine.Step(60);
  EXPECT_NEAR(ContentLeft(), 100.0f, 0.01f);
}

TEST_F(ScrollView, TheWheelScrollsTheViewUnderTheMouse) {
  input.MoveMouse({300, 250});
  input.Scroll({0, -2});  // two notches toward the player: a sideways view goes right
  engine.Step();
  EXPECT_FLOAT_EQ(ContentLeft(), 100.0f - 2 * scroll->scrollSensitivity);
  input.MoveMouse({900, 250});  // outside the view: nothing scrolls
  input.Scroll({0, -2});
  engine.Step();
  EXPECT_FLOAT_EQ(ContentLeft(), 100.0f - 2 * scroll->scrollSensitivity);
}

TEST_F(ScrollView, DragEventsAndButtonsInsideTheContent) {
  Button* card = NewButton("Card", 20, -280, 220, -20, &content->gameObject());
  card->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
  auto* clicks = card->gameObject().AddComponent<Clicks>();
  PersistentCall call;
  call.target = clicks;
  call.method = "Count";
  card->onClick.calls.push_back(call);
  int begins = 0, ends = 0;
  scroll->BeginDragEvent.Add([&](const PointerEventData&) { ++begins; });
  scroll->EndDragEvent.Add([&](const PointerEventData&) { ++ends; });

  Tap(200, 250);  // a tap on the card clicks it
  EXPECT_EQ(clicks->count, 1);
  EXPECT_EQ(begins, 0);

  Drag(200, -4, 2);  // 8 pixels: under the drag threshold, still a click
  EXPECT_EQ(clicks->count, 2);
  EXPECT_EQ(begins, 0);

  Drag(200, -8, 6);  // a real drag from the card: the scroll view takes it, the card no click
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clicks->count, 2);
  EXPECT_NE(card->currentSelectionState(), SelectionState::Pressed);
}

TEST_F(ScrollView, TheContentGlidesToShowTheControlKeyboardPlayersSelect) {
  // Six 180-unit cards in a row, 20 apart: the view (400) shows the first two.
  Button* cards[6];
  for (int i = 0; i < 6; ++i) {
    const float x = 20.0f + 200.0f * static_cast<float>(i);
    cards[i] = NewButton("Card", x, -250, x + 180, -50, &content->gameObject());
    cards[i]->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
  }
  engine.Step();
  cards[0]->Select();
  TapKey(KeyCode::RightArrow);
  EXPECT_EQ(Selected(), &cards[1]->gameObject());
  engine.Step(30);
  EXPECT_FLOAT_EQ(ContentLeft(), 100.0f) << "already in view: nothing moves";
  TapKey(KeyCode::RightArrow);  // the third card, 420..600 in the content, lies beyond the view
  engine.Step(30);
  Rect card, view;
  RectTransform::CanvasRect(cards[2]->gameObject(), 1280, 720, card);
  scroll->ViewRect(view);
  EXPECT_NEAR(card.xMax(), view.xMax(), 0.01f) << "the least move: its right edge at the view's";
  EXPECT_EQ(scroll->velocity().x, 0.0f) << "a glide leaves no flick behind";
  cards[5]->Select();
  engine.Step(40);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f) << "never past the content's end";
  cards[0]->Select();
  engine.Step(40);
  EXPECT_NEAR(ContentLeft(), 80.0f, 0.01f) << "back: the first card's left edge at the view's";

  scroll->followSelection = false;
  cards[5]->Select();
  engine.Step(40);
  EXPECT_NEAR(ContentLeft(), 80.0f, 0.01f);
}

TEST_F(ScrollView, TheViewportHidesAndShieldsWhatLiesOutsideIt) {
  GameObject* tile = NewElement("Tile", 300, -200, 700, -100, &content->gameObject());  // 400..800 on screen
  tile->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
  UiDrawList list;
  list.Build(1280, 720);
  int tileVertices = 0;
  for (const UiVertex& v : list.vertices()) {
    EXPECT_GE(v.x, 100.0f - 1e-3f);
    EXPECT_LE(v.x, 500.0f + 1e-3f) << "nothing is drawn right of the viewport";
    if (v.x > 400.0f - 1e-3f) ++tileVertices;
  }
  EXPECT_GT(tileVertices, 0) << "the tile's visible part is drawn";
  EXPECT_EQ(UiPointer::TopmostHit({450, 250}, 1280, 720), tile) << "inside the view";
  EXPECT_EQ(UiPointer::TopmostHit({650, 250}, 1280, 720), nullptr) << "the hidden part takes no tap";
  scroll->clipToViewport = false;  // unclipped, the same point hits the tile...
  EXPECT_EQ(UiPointer::TopmostHit({650, 250}, 1280, 720), tile);
  scroll->gameObject().AddComponent<RectMask>();  // ...and a mask on the viewport clips again
  EXPECT_EQ(UiPointer::TopmostHit({650, 250}, 1280, 720), nullptr);

  // Scrolled entirely out of view, it costs nothing.
  scroll->SetHorizontalNormalizedPosition(1.0f);
  GameObject* first = NewElement("First", 0, -100, 50, -50, &content->gameObject());
  first->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
  list.Build(1280, 720);
  for (const UiVertex& v : list.vertices()) EXPECT_GE(v.x, 100.0f - 1e-3f);
}

}  // namespace

DICHROMA_COMPONENT(Clicks)
