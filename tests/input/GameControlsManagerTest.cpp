// GameControlsManager in a headless scene: jump held, switch events, disabled controls.
#include "engine/base/ComponentRegistry.h"
#include "engine/base/GameObject.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "game/input/GameControlsManager.h"
#include "game/input/GeneralInput.h"
#include "game/input/InputManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

using engine::KeyCode;
using engine::ScriptedInput;

namespace {

// Read through the plain function below each time the controls ask, so a case can choose its
// layout by setting the flag. TearDown sets it back.
bool gFlip = false;
bool ReadFlip() { return gFlip; }

// Reads JumpButtonIsActive during the frame, after the manager's Update (created later).
class JumpProbe : public engine::Behaviour {
public:
    GameControlsManager* manager = nullptr;
    bool jumpActive = false;
    // The value is taken inside the step, at the moment game code would ask; the test compares the
    // stored copy once the step is over.
    void Update() override { jumpActive = manager->JumpButtonIsActive(); }
};

// One frame of a script: act changes the input before the step, and the two expectations describe
// what that step produced.
struct ControlsFrame {
    std::function<void(ScriptedInput&, GameControlsManager&)> act;
    bool jumpActive;
    int switchEvents;  // raised in this frame
};

// A whole script, played frame by frame on one manager, so keys pressed in one frame stay held in
// the next until a later act releases them.
struct ControlsCase {
    const char* name;
    bool flip;
    std::vector<ControlsFrame> frames;
};

// Test names carry the case; print just its name in messages.
void PrintTo(const ControlsCase& c, std::ostream* os) { *os << c.name; }

// For frames without new input. What is held stays held, which shows that holding raises no second
// switch event.
void Nothing(ScriptedInput&, GameControlsManager&) {}

} // namespace

class ControlsScripts : public ::testing::TestWithParam<ControlsCase> {
protected:
    // The input configuration and the flip source are static, so each case sets them and does not
    // depend on what ran before.
    void SetUp() override {
        engine::Input::SetConfig(engine::InputConfig::Default());
        GeneralInput::SetFlipControlsSource(&ReadFlip);
    }
    // Runs after a failed case too, so a flipped layout cannot leak into the next one.
    void TearDown() override {
        gFlip = false;
        GeneralInput::SetFlipControlsSource(nullptr);
    }
};

// Each case gets its own engine and input. The manager is created before the probe, so its Update
// comes first and the probe sees the state of the same frame.
TEST_P(ControlsScripts, JumpAndSwitchFollowTheControls) {
    const ControlsCase& c = GetParam();
    engine::HeadlessEngine engine;
    ScriptedInput input;
    auto* manager = engine::GameObject::Create("Controls")->AddComponent<GameControlsManager>();
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<JumpProbe>();
    probe->manager = manager;
    int events = 0;
    manager->SwitchButtonWasPressedEvent.Add([&events] { ++events; });
    gFlip = c.flip;
    // A step without input before the script, so the manager has started when the first scripted
    // frame arrives.
    engine.Step();
    int frame = 0;
    for (const ControlsFrame& f : c.frames) {
        f.act(input, *manager);
        // Cleared after act and before the step, so only the events raised by this very step are
        // counted.
        events = 0;
        engine.Step();
        SCOPED_TRACE("frame " + std::to_string(frame++));
        EXPECT_EQ(probe->jumpActive, f.jumpActive);
        EXPECT_EQ(events, f.switchEvents);
    }
}

// The last argument names each test after its case. GoogleTest requires these names to be unique
// and made of letters and digits, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ControlsScripts,
    ::testing::Values(
        ControlsCase{"SpaceHeldJumps", false,
                     {{[](ScriptedInput& i, GameControlsManager&) { i.Press(KeyCode::Space); }, true, 0},
                      {Nothing, true, 0},
                      {[](ScriptedInput& i, GameControlsManager&) { i.Release(KeyCode::Space); }, false, 0}}},
        ControlsCase{"SpaceFlippedSwitchesOnce", true,
                     {{[](ScriptedInput& i, GameControlsManager&) { i.Press(KeyCode::Space); }, false, 1},
                      {Nothing, false, 0}}},
        // Flipped: the on-screen jump button still jumps (direct check) and also switches.
        ControlsCase{"OnScreenJumpFlipped", true,
                     {{[](ScriptedInput&, GameControlsManager&) { InputManager::ActionPress(InputActionType::UpArrow); }, true, 1},
                      {Nothing, true, 0},
                      {[](ScriptedInput&, GameControlsManager&) { InputManager::ActionRelease(InputActionType::UpArrow); },
                       false, 0}}},
        ControlsCase{"TwoSwitchMembersInOneFrameRaiseOnce", false,
                     {{[](ScriptedInput& i, GameControlsManager&) {
                           // A key, a pad button, an axis and an on-screen action all ask for the
                           // switch in the same frame; the manager still raises one event, not
                           // four.
                           i.Press(KeyCode::Return);
                           i.PressButton(5);
                           i.SetAxis("dpadY", 1.0f);
                           InputManager::TriggerAction(InputActionType::LeftArrow);
                       },
                       false, 1},
                      {Nothing, false, 0},
                      // Each member counts on its own: a new one pressed while others are held is a press.
                      {[](ScriptedInput& i, GameControlsManager&) { i.Press(KeyCode::LeftControl); }, false, 1},
                      {[](ScriptedInput& i, GameControlsManager&) {
                           // Releasing raises nothing. It also clears the held members, so the tap
                           // in the next frame starts from a state with none of them down.
                           i.Release(KeyCode::Return);
                           i.ReleaseButton(5);
                           i.Release(KeyCode::LeftControl);
                           i.SetAxis("dpadY", 0.0f);
                       },
                       false, 0},
                      {[](ScriptedInput& i, GameControlsManager&) { i.Tap(KeyCode::LeftArrow); }, false, 1}}},
        ControlsCase{"DisabledControlsSilenceJumpAndSwitch", false,
                     {{[](ScriptedInput& i, GameControlsManager& m) {
                           // Disabled before the presses, so the manager never reports them,
                           // although the keys and the on-screen action do go down and stay held.
                           // This is what the later frames build on: Space still gives a jump once
                           // the controls are back, while Return has to be released and pressed
                           // again to switch.
                           m.DisableControls = true;
                           i.Press(KeyCode::Space);
                           i.Press(KeyCode::Return);
                           InputManager::ActionPress(InputActionType::UpArrow);
                       },
                       false, 0},
                      {Nothing, false, 0},
                      // Enabled again while still held: jump reads held, but the old press is not replayed.
                      {[](ScriptedInput&, GameControlsManager& m) { m.DisableControls = false; }, true, 0},
                      {[](ScriptedInput& i, GameControlsManager&) { i.Release(KeyCode::Return); }, true, 0},
                      {[](ScriptedInput& i, GameControlsManager&) { i.Press(KeyCode::Return); }, true, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The manager acts at two moments: the panel follows its enabled state at once, without a step,
// while multi-touch waits for the first step.
TEST(GameControlsManagerLifetime, TurnsMultiTouchOnAndShowsThePanelWhileEnabled) {
    engine::HeadlessEngine engine;
    // Turned off first, so that the true read after the step can only come from the manager.
    engine::Input::SetMultiTouchEnabled(false);
    auto* manager = engine::GameObject::Create("Controls")->AddComponent<GameControlsManager>();
    EXPECT_TRUE(InputManager::showPanelVisible());
    EXPECT_FALSE(engine::Input::multiTouchEnabled()) << "turned on at start, not at creation";
    engine.Step();
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(GameControlsManager::Instance(), manager);
    EXPECT_TRUE(engine::ComponentRegistry::Has("GameControlsManager")) << "scene documents can create it";

    manager->SetEnabled(false);
    EXPECT_FALSE(InputManager::showPanelVisible());
    manager->SetEnabled(true);
    EXPECT_TRUE(InputManager::showPanelVisible());
    // Deactivating the object hides the panel just as disabling the component does, so both ways
    // of switching the manager off are covered.
    manager->gameObject().SetActive(false);
    EXPECT_FALSE(InputManager::showPanelVisible());
}

// Down and up last for the frame in which they happen, while held lasts from press to release. The
// step between the blocks is what ends a frame.
TEST(InputManagerState, PressesAndReleasesAreCountedOnceAndEndWithTheFrame) {
    engine::HeadlessEngine engine;
    // The log serves as a counter: a press or release that is ignored writes no line, so the
    // counts show how many were really taken.
    engine::LogCapture log;
    InputManager::ActionPress(InputActionType::UpArrow);
    InputManager::ActionPress(InputActionType::UpArrow);  // still held: no second press
    EXPECT_TRUE(InputManager::GetActionDown(InputActionType::UpArrow));
    EXPECT_TRUE(InputManager::GetAction(InputActionType::UpArrow));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "down true "), 1);
    // Ends the frame: the press is forgotten, but the action is still held because nothing has
    // released it.
    engine.Step();
    EXPECT_FALSE(InputManager::GetActionDown(InputActionType::UpArrow));
    EXPECT_TRUE(InputManager::GetAction(InputActionType::UpArrow));

    InputManager::ActionRelease(InputActionType::LeftArrow);  // never pressed: not released
    EXPECT_FALSE(InputManager::GetActionUp(InputActionType::LeftArrow));
    InputManager::ActionRelease(InputActionType::UpArrow);
    EXPECT_TRUE(InputManager::GetActionUp(InputActionType::UpArrow));
    // Two releases were requested, but the one for LeftArrow had no press before it, so a single
    // line was written.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "down false"), 1);
    engine.Step();
    EXPECT_FALSE(InputManager::GetActionUp(InputActionType::UpArrow));

    // A trigger is a press and a release in one: both edges can be read in this frame, and the
    // action is not held at any point the reader can see.
    InputManager::TriggerAction(InputActionType::Escape);
    EXPECT_TRUE(InputManager::GetActionDown(InputActionType::Escape));
    EXPECT_TRUE(InputManager::GetActionUp(InputActionType::Escape));
    EXPECT_FALSE(InputManager::GetAction(InputActionType::Escape));
    EXPECT_FALSE(InputManager::GetAction(static_cast<InputActionType>(7)));
}
