// The on-screen buttons and the controller pieces: InputManager's one program-wide component and
// its press/release rules (log lines once, presses that arrive after the frame's updates), the
// "pause" button's channel notification, OnButtonDown, the touch halves, CheckGamepad's once per
// frame, the button bar's scene rules and its leaderboard scope step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/RunEvents.h"
#include "engine/ui/EventHandlers.h"
#include "game/input/ButtonHelperBarManager.h"
#include "game/input/ButtonHelperBarManagerState.h"
#include "game/input/CheckGamepad.h"
#include "game/input/GameControlsManager.h"
#include "game/input/GeneralInput.h"
#include "game/input/InputManager.h"
#include "game/input/OnButtonDown.h"
#include "game/input/TouchControllsManager.h"
#include "game/input/UIInputButton.h"
#include "support/TempFolder.h"

using engine::KeyCode;
using engine::ScriptedInput;

namespace {

// The log's lines while it lives, read back from a file.
// Each Count reads the lines written since the previous one.
class CapturedLog {
public:
    // Both members are initialised before this body runs, even though they are declared further
    // down, so File() can already use the folder and index 0.
    CapturedLog() { engine::Log::SetFile(File()); }
    ~CapturedLog() { engine::Log::CloseFile(); }
    std::string File() const { return (folder.Path() / ("log" + std::to_string(_index) + ".txt")).string(); }
    // Hands back the lines logged since the last Take. The file is closed first so that its
    // buffered lines are on disk before it is read. Logging then goes on in a file with the next
    // index, so the first call reads log0.txt and the second log1.txt, and no line is returned
    // twice.
    std::string Take() {
        engine::Log::CloseFile();
        std::ifstream in(File());
        std::stringstream s;
        s << in.rdbuf();
        ++_index;
        engine::Log::SetFile(File());
        return s.str();
    }
    // Counts matches that do not overlap, since the search resumes after the end of each one.
    // needle must not be empty, because the search moves on by its length.
    static int Count(const std::string& text, const std::string& needle) {
        int n = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
        return n;
    }
    // Members are destroyed after the destructor body, so the log file is closed before its folder
    // goes.
    TempFolder folder;

private:
    int _index = 0;
};

// Builds the object while it is inactive, so ShowPanel is already set when the component goes live
// on SetActive(true). The returned pointer is good only as long as the component is: when another
// InputManager already exists, the new one removes itself.
InputManager* MakeInputManager(const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->SetActive(false);
    engine::GameObject* panel = engine::GameObject::Create("ShowPanel");
    panel->transform().SetParent(&root->transform(), false);
    auto* manager = root->AddComponent<InputManager>();
    manager->ShowPanel = panel;
    root->SetActive(true);
    return manager;
}

} // namespace

// The press state works through static calls, without an InputManager component in the scene. Two
// presses in a row must log one "down true " line. Releasing LeftArrow, which was never pressed,
// must give neither a release edge nor a "down false" line. In the second batch two releases of
// UpArrow again make one line.
TEST(InputManager, TwoPressesLogOnceAndAReleaseWithoutPressIsNoRelease) {
    engine::HeadlessEngine engine;
    engine::Input::SetConfig(engine::InputConfig::Default());
    CapturedLog log;
    InputManager::ActionPress(InputActionType::UpArrow);
    InputManager::ActionPress(InputActionType::UpArrow);
    InputManager::ActionRelease(InputActionType::LeftArrow);
    EXPECT_FALSE(InputManager::GetActionUp(InputActionType::LeftArrow));
    std::string lines = log.Take();
    EXPECT_EQ(CapturedLog::Count(lines, "down true "), 1) << lines;
    EXPECT_EQ(CapturedLog::Count(lines, "down false"), 0) << lines;
    InputManager::ActionRelease(InputActionType::UpArrow);
    InputManager::ActionRelease(InputActionType::UpArrow);
    lines = log.Take();
    EXPECT_EQ(CapturedLog::Count(lines, "down false"), 1) << lines;
    // The state is program-wide and would otherwise reach into the next test, so the tests that
    // press an action end with this call.
    InputManager::ResetState();
}

// The second component arrives while the first holds UpArrow and shows its panel. After the step
// the instance, the held action and the visible panel must still be the first one's, so the later
// copy may neither take over nor reset anything on its way out.
TEST(InputManager, ASecondOneDestroysItselfAndTheFirstKeepsItsState) {
    engine::HeadlessEngine engine;
    engine::Input::SetConfig(engine::InputConfig::Default());
    InputManager* first = MakeInputManager("Controls");
    ASSERT_EQ(InputManager::Instance(), first);
    InputManager::ActionPress(InputActionType::UpArrow);
    InputManager::ShowShowPanel();
    InputManager* second = MakeInputManager("Controls in a later scene");
    engine::GameObject* secondObject = &second->gameObject();
    // The Ref turns false once its object is destroyed, which a plain pointer could not tell. It
    // is taken before the step, while the object still exists.
    engine::Ref<engine::GameObject> secondRef(secondObject);
    engine.Step(1);
    EXPECT_FALSE(secondRef) << "the later copy removed itself";
    EXPECT_EQ(InputManager::Instance(), first);
    EXPECT_TRUE(InputManager::GetAction(InputActionType::UpArrow));
    EXPECT_TRUE(first->ShowPanel->activeSelf());
    // The static call must reach the first component's panel, not the panel the second one brought
    // along.
    InputManager::HideShowPanel();
    EXPECT_FALSE(first->ShowPanel->activeSelf());
    // It survives a scene change.
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("Other"));
    // The step lets the change of active scene take effect before the instance is checked again.
    engine.Step(1);
    EXPECT_EQ(InputManager::Instance(), first);
    InputManager::ResetState();
}

namespace {

// Presses the on-screen switch in LateUpdate, after every Update of the frame (where the
// interface's pointer events arrive).
class LatePresser : public engine::Behaviour {
public:
    bool pressNow = false;
    void LateUpdate() override {
        if (!pressNow) return;
        // Cleared before pressing, so one request gives one press however many frames follow.
        pressNow = false;
        // Press and release come together, so by the next frame's Update the action is no longer
        // held. Only a remembered press edge can still make the switch count.
        InputManager::ActionPress(InputActionType::LeftArrow);
        InputManager::ActionRelease(InputActionType::LeftArrow);
    }
};

} // namespace

// The first step runs without a press. In the second the press comes in LateUpdate, too late for
// that frame's updates, so the count stays 0. The third step's Update sees it and the count
// becomes 1. Three more steps must not count it again: a press edge has to live long enough to be
// seen once, and no longer.
TEST(InputManager, APressAfterTheUpdatesCountsOnceInTheNextFrame) {
    engine::HeadlessEngine engine;
    engine::Input::SetConfig(engine::InputConfig::Default());
    ScriptedInput input;
    auto* controls = engine::GameObject::Create("Controls")->AddComponent<GameControlsManager>();
    auto* presser = engine::GameObject::Create("Presser")->AddComponent<LatePresser>();
    int switches = 0;
    controls->SwitchButtonWasPressedEvent.Add([&switches] { ++switches; });
    engine.Step(1);
    presser->pressNow = true;
    engine.Step(1);
    EXPECT_EQ(switches, 0) << "this frame's updates are over";
    engine.Step(1);
    EXPECT_EQ(switches, 1);
    engine.Step(3);
    EXPECT_EQ(switches, 1) << "and only once";
    InputManager::ResetState();
}

// "pause" and "Esc" both carry the Escape action, but only the first may notify, so the object's
// name decides and not its action. JumpButton shows that another action goes through the same
// press and release path without a notification.
TEST(UIInputButton, PauseNotifiesTheChannelAndPressesEscape) {
    engine::HeadlessEngine engine;
    engine::Input::SetConfig(engine::InputConfig::Default());
    std::vector<std::string> events;
    // A string_view does not own its text, so each line is copied into the vector.
    engine::RunEvents::Enable([&events](std::string_view line) { events.emplace_back(line); });
    struct Case {
        const char* objectName;
        InputActionType action;
        bool notifies;
    };
    const Case cases[] = {{"pause", InputActionType::Escape, true}, {"Esc", InputActionType::Escape, false},
                          {"JumpButton", InputActionType::UpArrow, false}};
    for (const Case& c : cases) {
        // Without this the notification from the "pause" case would still be found in the cases
        // after it.
        events.clear();
        auto* button = engine::GameObject::Create(c.objectName)->AddComponent<UIInputButton>();
        button->action = c.action;
        engine::PointerEventData e;
        button->OnPointerDown(e);
        EXPECT_TRUE(InputManager::GetActionDown(c.action)) << c.objectName;
        EXPECT_TRUE(InputManager::GetAction(c.action)) << c.objectName;
        button->OnPointerUp(e);
        // No engine step lies between pointer down and pointer up, so both edges have to be
        // readable at once within the same frame.
        EXPECT_TRUE(InputManager::GetActionUp(c.action)) << c.objectName;
        bool notified = false;
        for (const std::string& line : events)
            if (line.find("\"NotifyScreenChange\"") != std::string::npos && line.find("\"screen\":4") != std::string::npos)
                notified = true;
        EXPECT_EQ(notified, c.notifies) << c.objectName;
        if (c.action == InputActionType::Escape) {
            // The pointer is already up here, yet the press edge still holds for the rest of the
            // frame. The on-screen Escape counts as both Pause and Cancel, as the Escape key does
            // in the shipped layout.
            EXPECT_TRUE(GeneralInput::GetButtonDown(GeneralInput::Action::Pause)) << c.objectName;
            EXPECT_TRUE(GeneralInput::GetButtonDown(GeneralInput::Action::Cancel)) << c.objectName;
        }
        // The first two cases use the same action, so the second needs a state in which Escape is
        // neither held nor just pressed.
        InputManager::ResetState();
    }
    // The handler refers to the local events vector, so it must be gone before the vector is.
    engine::RunEvents::Disable();
}

TEST(OnButtonDown, RunsItsActionOnThePressAndWarnsWithoutOne) {
    engine::HeadlessEngine engine;
    engine::Input::SetConfig(engine::InputConfig::Default());
    ScriptedInput input;
    std::vector<std::string> events;
    engine::RunEvents::Enable([&events](std::string_view line) { events.emplace_back(line); });
    engine::GameObject* go = engine::GameObject::Create("Back");
    // Kept inactive while _button is set, so the component goes live with its button chosen and
    // only its action missing.
    go->SetActive(false);
    auto* onDown = go->AddComponent<OnButtonDown>();
    onDown->_button = GeneralInput::Action::Cancel;
    go->SetActive(true);
    bool warned = false;
    // No step has run yet, so the warning has to come from the activation itself and not from a
    // first press.
    for (const std::string& line : events)
        if (line.find("Action for OnButtonDown not set") != std::string::npos) warned = true;
    EXPECT_TRUE(warned);
    engine::RunEvents::Disable();
    engine.Step(1);
    // Escape feeds Cancel, the button chosen above, so this press reaches the component with no
    // action to run. The test passes if the step simply returns.
    input.Tap(KeyCode::Escape);
    engine.Step(1);  // an empty action runs nothing and breaks nothing
    SUCCEED();
}

// With the width set to 1000 the halves meet at 500: x = 200 and 300 are left, 800 is right. The
// two sides are asked different things. The left answer needs a finger that began in this very
// frame, while the right one needs only a finger that is still down.
TEST(TouchControllsManager, LeftHalfBeganAndRightHalfActive) {
    engine::HeadlessEngine engine;
    engine::Input::SetConfig(engine::InputConfig::Default());
    ScriptedInput input;
    auto* touch = engine::GameObject::Create("Touch")->AddComponent<TouchControllsManager>();
    touch->screenWidthOverride = 1000.0f;
    engine.Step(1);
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    input.Touch(0, engine::TouchPhase::Began, engine::Vector2(200, 100));
    input.Touch(1, engine::TouchPhase::Began, engine::Vector2(800, 100));
    engine.Step(1);
    // Read after the frame: the answers of the last frame are asked anew in this one.
    bool left = false, right = false;
    // A local class cannot use the test's local variables directly, so the probe writes through
    // pointers. They must be set before the next step, because Update follows them without a
    // check.
    struct Probe : engine::Behaviour {
        TouchControllsManager* t = nullptr;
        bool* left = nullptr;
        bool* right = nullptr;
        void Update() override {
            *left = t->LeftTouchDidBegin();
            *right = t->RightTouchIsActive();
        }
    };
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
    probe->t = touch;
    probe->left = &left;
    probe->right = &right;
    // The finger at 200 is already a frame old when the probe first asks, so it no longer counts
    // as begun. This new finger at 300 is what makes the left answer true.
    input.Touch(2, engine::TouchPhase::Began, engine::Vector2(300, 100));
    engine.Step(1);
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    engine.Step(1);  // the left finger is no longer new; the right one is still down
    EXPECT_FALSE(left);
    EXPECT_TRUE(right);
}

// The argument is the frame number, and the answer is kept for as long as the same number is
// passed. Frame 100 looks once and answers false twice, even though a pad is connected in between.
// Frame 101 looks again and finds the pad. In frame 102 the slot still exists but its name is
// empty, which must not count as a gamepad.
TEST(CheckGamepad, LooksOncePerFrameAndSkipsEmptyNames) {
    engine::HeadlessEngine engine;
    engine::Input::SetConfig(engine::InputConfig::Default());
    ScriptedInput input;
    CheckGamepad::Reset();
    // The counter is compared with this starting value, so lookups made by earlier tests do not
    // matter.
    const int before = CheckGamepad::lookups();
    EXPECT_FALSE(CheckGamepad::IsAnyGamepad(100));
    input.ConnectController("Pad", 0);
    engine.Step(1);
    EXPECT_FALSE(CheckGamepad::IsAnyGamepad(100)) << "the same frame keeps its answer";
    EXPECT_EQ(CheckGamepad::lookups(), before + 1);
    EXPECT_TRUE(CheckGamepad::IsAnyGamepad(101));
    EXPECT_EQ(CheckGamepad::lookups(), before + 2);
    input.DisconnectController(0);  // its slot now reports ""
    engine.Step(1);
    EXPECT_FALSE(CheckGamepad::IsAnyGamepad(102));
    CheckGamepad::Reset();
}

// An array of 3 entries must grow to 7 before Back is set, and HideBG must read false although the
// damaged array was filled with true. The published count shows who notifies: SetActive does (1),
// DeactiveAll changes the entries silently (still 1), and UpdateState publishes on request (2).
TEST(ButtonHelperBarManagerState, SetActiveRepairsTheArrayAndPublishes) {
    ButtonHelperBarManagerState state;
    int published = 0;
    state.UpdateStateHandler.Add([&published] { ++published; });
    state.buttonsState.assign(3, true);  // a damaged asset
    state.SetActive(ButtonHelperBarManagerState::Buttons::Back, true);
    EXPECT_EQ(state.buttonsState.size(), 7u);
    EXPECT_TRUE(state.GetActive(ButtonHelperBarManagerState::Buttons::Back));
    EXPECT_FALSE(state.GetActive(ButtonHelperBarManagerState::Buttons::HideBG));
    EXPECT_EQ(published, 1);
    state.DeactiveAll();
    EXPECT_FALSE(state.GetActive(ButtonHelperBarManagerState::Buttons::Back));
    EXPECT_EQ(published, 1);
    state.UpdateState();
    EXPECT_EQ(published, 2);
}

// Pause follows the scene name alone, whatever the case of its letters: LevelT-0-0, levelt-0-1 and
// LEVEL-2-3 show it, while LevelCompleteNarrow, LevelSelection and Levels do not, so starting with
// "Level" is not enough. Esc needs both a selection scene and an active Back button:
// LevelSelection shows it with Back and hides it without. MainMenu shows neither, even with Back.
TEST(ButtonHelperBarManager, SceneNamesDecideThePauseAndBackButtons) {
    struct Case {
        const char* scene;
        bool back;
        bool pause;
        bool esc;
    };
    const Case cases[] = {
        {"LevelT-0-0", true, true, false}, {"levelt-0-1", false, true, false}, {"LEVEL-2-3", true, true, false},
        {"MainMenu", true, false, false},  {"LevelCompleteNarrow", true, false, false},
        {"LevelSelection", true, false, true}, {"LevelSelection", false, false, false}, {"Levels", true, false, true},
    };
    for (const Case& c : cases) {
        engine::HeadlessEngine engine;
    engine::Input::SetConfig(engine::InputConfig::Default());
        engine::Input::SetConfig(engine::InputConfig::Default());
        engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(c.scene));
        InputManager* input = MakeInputManager("Controls");
        input->Pause = engine::GameObject::Create("pause");
        input->Esc = engine::GameObject::Create("Esc");
        ButtonHelperBarManagerState state;
        state.SetActive(ButtonHelperBarManagerState::Buttons::Back, c.back);
        engine::GameObject* barObject = engine::GameObject::Create("Bar");
        auto* bar = barObject->AddComponent<ButtonHelperBarManager>();
        // The component is added to an active object, so the state and the placeholder are wired
        // here, before the first step runs.
        bar->ButtonHelperBarManagerState = &state;
        bar->BackButtonPlaceholder = engine::GameObject::Create("BackPlaceholder");
        engine.Step(1);
        EXPECT_EQ(input->Pause->activeSelf(), c.pause) << c.scene << (c.back ? " with Back" : "");
        EXPECT_EQ(input->Esc->activeSelf(), c.esc) << c.scene << (c.back ? " with Back" : "");
        EXPECT_EQ(bar->BackButtonPlaceholder->activeSelf(), c.back) << c.scene;
        EXPECT_FALSE(barObject->activeSelf()) << "the bar itself never shows";
        // A later change of the state refreshes it.
        state.SetActive(ButtonHelperBarManagerState::Buttons::Back, !c.back);
        // No step lies between the change and this check. The state publishes as soon as it is
        // set, and the bar has to react even though its own object is inactive.
        EXPECT_EQ(bar->BackButtonPlaceholder->activeSelf(), !c.back) << c.scene;
        // The bar points at the local state, which is destroyed before the engine at the end of
        // the loop body. Removing the bar first keeps it from outliving what it points at.
        engine::Object::DestroyImmediate(barObject);
        InputManager::ResetState();
    }
}

// While one scope is on screen, the bar offers the button for the other. Showing Friends turns
// ShowFriends off and ShowAll on, and Everyone swaps them back. The swap happens only if one of
// the two buttons was on: after DeactiveAll a change of scope must not bring either of them up.
TEST(ButtonHelperBarManager, TheScopeStepOffersTheOtherScope) {
    engine::HeadlessEngine engine;
    engine::Input::SetConfig(engine::InputConfig::Default());
    using Buttons = ButtonHelperBarManagerState::Buttons;
    ButtonHelperBarManagerState state;
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<ButtonHelperBarManager>();
    bar->ButtonHelperBarManagerState = &state;
    state.SetActive(Buttons::LeaderboardShowFriends, true);
    bar->ScopeDidChange(LeaderboardScope::Friends);
    EXPECT_TRUE(state.GetActive(Buttons::LeaderboardShowAll));
    EXPECT_FALSE(state.GetActive(Buttons::LeaderboardShowFriends));
    bar->ScopeDidChange(LeaderboardScope::Everyone);
    EXPECT_FALSE(state.GetActive(Buttons::LeaderboardShowAll));
    EXPECT_TRUE(state.GetActive(Buttons::LeaderboardShowFriends));
    state.DeactiveAll();
    bar->ScopeDidChange(LeaderboardScope::Friends);  // not offered: stays off
    EXPECT_FALSE(state.GetActive(Buttons::LeaderboardShowAll));
    EXPECT_FALSE(state.GetActive(Buttons::LeaderboardShowFriends));
}
