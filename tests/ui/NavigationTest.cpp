// Keyboard and controller navigation through the event system: moves pick the next control by
// geometry or by explicit links, wrap where asked, skip controls that cannot be used, repeat while
// held; submit presses the selected control and cancel reaches the handler above it.
#include "ui/UiFixture.h"

using namespace engine;

namespace {

class Counter : public Behaviour, public ICancelHandler {
 public:
  static void Describe(TypeInfo<Counter>& t) { t.Method("Count", &Counter::Count); }
  bool ReceivesFrameCalls() const override { return false; }
  void Count() { ++presses; }
  void OnCancel(BaseEventData& e) override {
    ++cancels;
    e.Use();
  }
  int presses = 0;
  int cancels = 0;
};

// A parent that takes the moves its children pass on (a carousel turning its pages).
class Carousel : public Behaviour, public IMoveHandler {
 public:
  bool ReceivesFrameCalls() const override { return false; }
  void OnMove(AxisEventData& e) override {
    ++moves;
    last = e.moveDir;
    e.Use();
  }
  int moves = 0;
  MoveDirection last = MoveDirection::None;
};

// A 3 x 2 grid of buttons, 200 x 100 with gaps of 40:
//   A B C      (top row, y 400..500)
//   D E F      (bottom row, y 260..360)
class Navigation : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    const char* names[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) {
      const float x = 100.0f + static_cast<float>(i % 3) * 240.0f;
      const float y = i < 3 ? 400.0f : 260.0f;
      Button* b = NewButton(names[i], x, y, x + 200, y + 100);
      auto* counter = b->gameObject().AddComponent<Counter>();
      PersistentCall call;
      call.target = counter;
      call.method = "Count";
      b->onClick.calls.push_back(call);
      buttons[i] = b;
    }
    engine.Step();
  }
  Button* ByName(const char* name) {
    for (Button* b : buttons)
      if (b->gameObject().name == name) return b;
    return nullptr;
  }
  void Select(const char* name) { EventSystem::SetSelectedGameObject(&ByName(name)->gameObject()); }
  int Presses(const char* name) { return ByName(name)->GetComponent<Counter>()->presses; }

  Button* buttons[6] = {};
};

struct MoveCase {
  const char* from;
  KeyCode key;
  const char* expected;  // "" when the move goes nowhere
};

TEST_F(Navigation, ArrowsMoveToTheNearestControlInTheirDirection) {
  const MoveCase cases[] = {
      {"A", KeyCode::RightArrow, "B"}, {"B", KeyCode::RightArrow, "C"}, {"C", KeyCode::RightArrow, ""},
      {"A", KeyCode::DownArrow, "D"},  {"E", KeyCode::UpArrow, "B"},    {"F", KeyCode::LeftArrow, "E"},
      {"A", KeyCode::LeftArrow, ""},   {"D", KeyCode::DownArrow, ""},   {"C", KeyCode::DownArrow, "F"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + KeyCodeName(c.key));
    Select(c.from);
    TapKey(c.key);
    EXPECT_STREQ(SelectedName(), *c.expected ? c.expected : c.from);
  }
}

TEST_F(Navigation, PadDpadAndLeftStickMoveLikeTheArrows) {
  Select("A");
  input.TapButton(14);  // d-pad right
  engine.Step();
  EXPECT_STREQ(SelectedName(), "B");
  input.SetAxis(1, 0.9f);  // left stick down
  engine.Step();
  EXPECT_STREQ(SelectedName(), "E");
  input.SetAxis(1, 0.3f);  // inside the threshold: no move, and the push re-arms
  engine.Step();
  input.SetAxis(0, -0.8f);  // stick left
  input.SetAxis(1, 0.0f);
  engine.Step();
  EXPECT_STREQ(SelectedName(), "D");
}

TEST_F(Navigation, WrapRulesFollowTheNavigationMode) {
  struct WrapCase {
    NavigationMode mode;
    bool wrap;
    const char* from;
    KeyCode key;
    const char* expected;
  };
  const WrapCase cases[] = {
      {NavigationMode::Automatic, false, "C", KeyCode::RightArrow, "C"},  // no wrap: stays
      {NavigationMode::Automatic, true, "C", KeyCode::RightArrow, "A"},   // to the start of its row
      {NavigationMode::Automatic, true, "F", KeyCode::RightArrow, "D"},
      {NavigationMode::Automatic, true, "D", KeyCode::DownArrow, "A"},    // bottom to top of its column
      {NavigationMode::Horizontal, true, "A", KeyCode::LeftArrow, "C"},
      {NavigationMode::Horizontal, true, "A", KeyCode::DownArrow, "A"},   // a row ignores up and down
      {NavigationMode::Vertical, true, "B", KeyCode::RightArrow, "B"},
      {NavigationMode::Vertical, true, "B", KeyCode::UpArrow, "E"},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + KeyCodeName(c.key));
    for (Button* b : buttons) {
      b->navigation.mode = c.mode;
      b->navigation.wrapAround = c.wrap;
    }
    Select(c.from);
    TapKey(c.key);
    EXPECT_STREQ(SelectedName(), c.expected);
  }
}

TEST_F(Navigation, ControlsThatCannotBeUsedAreSkipped) {
  struct SkipCase {
    const char* name;
    void (*disable)(Button&);
  };
  const SkipCase cases[] = {
      {"not interactable", [](Button& b) { b.interactable = false; }},
      {"disabled component", [](Button& b) { b.SetEnabled(false); }},
      {"inactive object", [](Button& b) { b.gameObject().SetActive(false); }},
      {"locked group", [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->interactable = false; }},
      {"navigation none", [](Button& b) { b.navigation.mode = NavigationMode::None; }},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessEngine fresh;  // each case on a new grid
    Navigation::SetUp();
    c.disable(*ByName("B"));
    Select("A");
    TapKey(KeyCode::RightArrow);
    EXPECT_STREQ(SelectedName(), "C") << "B is passed over";
  }
}

TEST_F(Navigation, ExplicitLinksSkipTargetsThatCannotBeSelected) {
  for (Button* b : buttons) b->navigation.mode = NavigationMode::Explicit;
  ByName("A")->navigation.selectOnRight = ByName("F");
  ByName("F")->navigation.selectOnRight = ByName("B");
  Select("A");
  TapKey(KeyCode::RightArrow);
  EXPECT_STREQ(SelectedName(), "F");
  Select("A");
  ByName("F")->interactable = false;  // followed through F's own link
  TapKey(KeyCode::RightArrow);
  EXPECT_STREQ(SelectedName(), "B");
  TapKey(KeyCode::DownArrow);  // no link down: stays
  EXPECT_STREQ(SelectedName(), "B");
  ByName("B")->navigation.selectOnRight = ByName("F");  // B -> F -> B loops without a usable target
  TapKey(KeyCode::RightArrow);
  EXPECT_STREQ(SelectedName(), "B");
}

TEST_F(Navigation, AHeldDirectionRepeatsAfterTheDelay) {
  for (Button* b : buttons) {
    b->navigation.mode = NavigationMode::Horizontal;
    b->navigation.wrapAround = true;
  }
  EventSystem::settings().repeatDelay = 0.5f;
  EventSystem::settings().repeatRate = 10.0f;
  Select("A");
  input.Press(KeyCode::RightArrow);
  engine.Step();
  EXPECT_STREQ(SelectedName(), "B") << "the first push moves at once";
  engine.Step(28);  // 0.48 s held: still before the delay
  EXPECT_STREQ(SelectedName(), "B");
  engine.Step(3);  // past 0.5 s: one repeat
  EXPECT_STREQ(SelectedName(), "C");
  engine.Step(6);  // 0.1 s later: the next
  EXPECT_STREQ(SelectedName(), "A");
  input.Release(KeyCode::RightArrow);
  engine.Step(30);
  EXPECT_STREQ(SelectedName(), "A") << "letting go stops the moves";
}

TEST_F(Navigation, SubmitPressesTheSelectedControlAndCancelReachesTheHandlerAbove) {
  Select("E");
  TapKey(KeyCode::Return);
  EXPECT_EQ(Presses("E"), 1);
  input.TapButton(0);  // pad A
  engine.Step();
  EXPECT_EQ(Presses("E"), 2);
  EXPECT_EQ(ByName("E")->currentSelectionState(), SelectionState::Pressed) << "a submit flashes the pressed look";
  engine.Step(10);
  EXPECT_EQ(ByName("E")->currentSelectionState(), SelectionState::Selected);

  // Cancel goes up from the selection to the first cancel handler: E's own Counter here.
  TapKey(KeyCode::Escape);
  EXPECT_EQ(ByName("E")->GetComponent<Counter>()->cancels, 1);
  input.TapButton(1);  // pad B
  engine.Step();
  EXPECT_EQ(ByName("E")->GetComponent<Counter>()->cancels, 2);

  ByName("E")->interactable = false;  // a selected control that cannot act hears nothing
  TapKey(KeyCode::Return);
  TapKey(KeyCode::Escape);
  EXPECT_EQ(Presses("E"), 2);
  EXPECT_EQ(ByName("E")->GetComponent<Counter>()->cancels, 2);
}

TEST_F(Navigation, AMoveNoControlTakesGoesOnToTheParents) {
  GameObject* strip = NewElement("Strip", 0, 0, 1280, 200, nullptr, false);
  auto* carousel = strip->AddComponent<Carousel>();
  Button* left = NewButton("Left", 100, 50, 300, 150, strip);
  NewButton("Right", 400, 50, 600, 150, strip);
  for (Button* b : buttons) b->gameObject().SetActive(false);  // only the strip's two
  left->Select();
  TapKey(KeyCode::RightArrow);
  EXPECT_STREQ(SelectedName(), "Right");
  EXPECT_EQ(carousel->moves, 0) << "the button took the move";
  TapKey(KeyCode::RightArrow);  // nothing further right: the strip hears it
  EXPECT_EQ(carousel->moves, 1);
  EXPECT_EQ(carousel->last, MoveDirection::Right);
  EXPECT_STREQ(SelectedName(), "Right");
}

TEST_F(Navigation, WithNothingSelectedAMoveSelectsTheTopLeftControl) {
  EventSystem::SetSelectedGameObject(nullptr);
  TapKey(KeyCode::Return);
  EXPECT_EQ(Presses("A"), 0) << "submit with nothing selected presses nothing";
  TapKey(KeyCode::DownArrow);
  EXPECT_STREQ(SelectedName(), "A");
}

TEST_F(Navigation, APressSelectsTheControlUnlessItTakesNoPartInNavigation) {
  Tap(440, 310);  // on E
  EXPECT_STREQ(SelectedName(), "E");
  EXPECT_EQ(Presses("E"), 1);
  ByName("F")->navigation.mode = NavigationMode::None;
  Tap(680, 310);  // on F: pressed, but the selection stays on E
  EXPECT_EQ(Presses("F"), 1);
  EXPECT_STREQ(SelectedName(), "E");
  Tap(20, 20);  // on nothing: the selection stays
  EXPECT_STREQ(SelectedName(), "E");
}

}  // namespace

DICHROMA_COMPONENT(Counter)
DICHROMA_REGISTER_COMPONENT(Carousel);
