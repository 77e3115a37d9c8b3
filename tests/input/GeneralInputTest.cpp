// The game's input actions, frame by frame through the headless engine.
#include "engine/base/Component.h"
#include "engine/base/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessEngine.h"
#include "engine/platform/Platform.h"
#include "game/core/GameDataManager.h"
#include "game/core/LocalSettings.h"
#include "game/input/GeneralInput.h"
#include "game/input/InputManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

using engine::KeyCode;
using engine::ScriptedInput;
using Action = GeneralInput::Action;

namespace {

// Feeds scripted keys, pad buttons, axes and on-screen buttons into a headless engine and checks
// what GeneralInput reports frame by frame. In the table-driven test, each case supplies the input
// and the expected flags of its frames; the test applies the input, steps the engine, then
// compares the arrays that a probe component filled in its Update. Input has to be fed before
// Step, because the probe samples only while a frame runs. The dpad and flip-setting tests use the
// same probe with their own steps, and one test calls GeneralInput directly for names and
// out-of-range values. The flip source is shared by the whole process, so the fixture clears it
// after each case.
struct Expect {
    Action action;
    bool down;
    bool held;
};

// Only the listed actions are compared. An action left out of expects may have any value in that
// frame without failing the case.
struct FrameScript {
    std::function<void(ScriptedInput&)> act;  // before the frame
    std::vector<Expect> expects;              // during the frame, after its updates
};

// The name becomes the test's suffix, so it must be unique in the suite and hold only characters
// gtest accepts there. The flip value applies to all frames of the case.
struct ActionCase {
    const char* name;
    bool flip;
    std::vector<FrameScript> frames;
};

// Test names carry the case; print just its name in messages.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// GeneralInput asks for the flip setting through a plain function, which can't carry state of its
// own, so the value sits at file level where a test can change it.
bool gFlip = false;
bool ReadFlip() { return gFlip; }

// For frames that change no input: a key pressed earlier stays held, which shows that down lasts
// one frame while held goes on.
void Nothing(ScriptedInput&) {}

// Covers the action values 0 (None) to 11 (Pause). It sizes the probe's arrays and bounds its
// loop, so it must grow with the enum: the tests index the arrays by action value without a range
// check.
constexpr int kActionCount = 12;

// Reads every action in its Update, as game code does, so this frame's presses are seen
// before the end of the frame clears them.
class ActionProbe : public engine::Behaviour {
public:
    // Indexed by the action's integer value and overwritten on each Update, so after a Step they
    // hold that frame's answers.
    bool down[kActionCount] = {};
    bool held[kActionCount] = {};
    bool dpadLeft = false, dpadRight = false, dpadUp = false, dpadDown = false;
    bool dpadLeftDown = false, dpadRightDown = false, dpadUpDown = false, dpadDownDown = false;

    void Update() override {
        for (int i = 0; i < kActionCount; ++i) {
            down[i] = GeneralInput::GetButtonDown(static_cast<Action>(i));
            held[i] = GeneralInput::GetButton(static_cast<Action>(i));
        }
        // The repeat comes before the copies below, so if it used up the frame's new presses, the
        // Down flags would be copied as false and the dpad test would fail.
        GeneralInput::UpdateDpad();  // a second update in the same frame changes nothing
        dpadLeft = GeneralInput::dpadLeft;
        dpadRight = GeneralInput::dpadRight;
        dpadUp = GeneralInput::dpadUp;
        dpadDown = GeneralInput::dpadDown;
        dpadLeftDown = GeneralInput::dpadLeftDown;
        dpadRightDown = GeneralInput::dpadRightDown;
        dpadUpDown = GeneralInput::dpadUpDown;
        dpadDownDown = GeneralInput::dpadDownDown;
    }
};

// Callers create the engine first and read the returned pointer only while that engine is in
// scope. Nothing here deletes the probe.
ActionProbe* MakeProbe() { return engine::GameObject::Create("Probe")->AddComponent<ActionProbe>(); }

} // namespace

class ActionScripts : public ::testing::TestWithParam<ActionCase> {
protected:
    void SetUp() override {
        // Cases name the axis "dpadX" and use pad button numbers, so they start from the default
        // mapping and not from whatever an earlier test configured.
        engine::Input::SetConfig(engine::InputConfig::Default());
        GeneralInput::SetFlipControlsSource(&ReadFlip);
    }
    void TearDown() override {
        // Both settings outlive the fixture. If ReadFlip stayed installed, the later test of the
        // player's own setting would be answered by gFlip.
        gFlip = false;
        GeneralInput::SetFlipControlsSource(nullptr);
    }
};

TEST_P(ActionScripts, GiveTheActionsOfEachFrame) {
    const ActionCase& c = GetParam();
    engine::HeadlessEngine engine;
    // A scripted input becomes the Input back end when constructed. Declared after the engine, it
    // is destroyed before it and hands back the previous back end.
    ScriptedInput input;
    ActionProbe* probe = MakeProbe();
    gFlip = c.flip;
    // An unchecked frame without scripted input runs first, already with the case's flip value, so
    // "frame 0" in a failure message is the first scripted frame.
    engine.Step();
    int frame = 0;
    for (const FrameScript& f : c.frames) {
        f.act(input);
        engine.Step();
        for (const Expect& e : f.expects) {
            // The trace lasts until the end of the loop body, so a failure of either check below
            // names both the frame and the action.
            SCOPED_TRACE("frame " + std::to_string(frame) + ", " + GeneralInput::ActionToString(e.action));
            EXPECT_EQ(probe->down[static_cast<int>(e.action)], e.down);
            EXPECT_EQ(probe->held[static_cast<int>(e.action)], e.held);
        }
        ++frame;
    }
}

// Each expectation reads action, down, held. In SpaceFlipOff the press gives Jump true, true and
// the next frame, with nothing changed, false, true; SpaceFlipOn moves the same key to Switch.
// On-screen buttons have two special patterns: TriggerAction gives down for one frame without
// held, and Escape reports nothing on press, then down without held in the frame of its release.
// One input may also drive several actions, as pad button 1 gives Jump and Cancel, and flipping
// then swaps only the Jump part for Switch.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ActionScripts,
    ::testing::Values(
        ActionCase{"SpaceFlipOff", false,
                   {{[](ScriptedInput& i) { i.Press(KeyCode::Space); },
                     {{Action::Jump, true, true}, {Action::Switch, false, false}}},
                    {Nothing, {{Action::Jump, false, true}, {Action::Switch, false, false}}}}},
        ActionCase{"SpaceFlipOn", true,
                   {{[](ScriptedInput& i) { i.Press(KeyCode::Space); },
                     {{Action::Jump, false, false}, {Action::Switch, true, true}}}}},
        ActionCase{"ReturnFlipOnJumps", true,
                   {{[](ScriptedInput& i) { i.Press(KeyCode::Return); },
                     {{Action::Jump, true, true}, {Action::Switch, false, false}, {Action::Submit, true, true}}}}},
        ActionCase{"OnScreenUpArrowFlipOn", true,
                   {{[](ScriptedInput&) { InputManager::ActionPress(InputActionType::UpArrow); },
                     {{Action::Switch, true, true}, {Action::Jump, false, false}}},
                    {Nothing, {{Action::Switch, false, true}}},
                    {[](ScriptedInput&) { InputManager::ActionRelease(InputActionType::UpArrow); },
                     {{Action::Switch, false, false}}}}},
        ActionCase{"OnScreenLeftArrowSwitches", false,
                   {{[](ScriptedInput&) { InputManager::TriggerAction(InputActionType::LeftArrow); },
                     {{Action::Switch, true, false}, {Action::Jump, false, false}}},
                    {Nothing, {{Action::Switch, false, false}}}}},
        ActionCase{"DpadLeftThreeFrames", false,
                   {{[](ScriptedInput& i) { i.SetAxis("dpadX", -1.0f); }, {{Action::Switch, true, true}}},
                    {Nothing, {{Action::Switch, false, true}, {Action::Jump, false, false}}},
                    {Nothing, {{Action::Switch, false, true}}},
                    {[](ScriptedInput& i) { i.SetAxis("dpadX", 0.0f); }, {{Action::Switch, false, false}}}}},
        ActionCase{"PadDpadButtonThreeFrames", false,
                   {{[](ScriptedInput& i) { i.PressButton(13); }, {{Action::Switch, true, true}, {Action::Left, true, true}}},
                    {Nothing, {{Action::Switch, false, true}}},
                    {Nothing, {{Action::Switch, false, true}}}}},
        ActionCase{"DpadUpFlipOnJumps", true,
                   {{[](ScriptedInput& i) { i.PressButton(11); }, {{Action::Jump, true, true}, {Action::Switch, false, false}}}}},
        ActionCase{"EscapeGivesCancelAndPause", false,
                   {{[](ScriptedInput& i) { i.Press(KeyCode::Escape); },
                     {{Action::Cancel, true, true}, {Action::Pause, true, true}, {Action::Submit, false, false}}},
                    {Nothing, {{Action::Cancel, false, true}, {Action::Pause, false, true}}}}},
        ActionCase{"OnScreenEscapeCountsWhenReleased", false,
                   {{[](ScriptedInput&) { InputManager::ActionPress(InputActionType::Escape); },
                     {{Action::Cancel, false, false}, {Action::Pause, false, false}}},
                    {[](ScriptedInput&) { InputManager::ActionRelease(InputActionType::Escape); },
                     {{Action::Cancel, true, false}, {Action::Pause, true, false}}},
                    {Nothing, {{Action::Cancel, false, false}}}}},
        ActionCase{"KeyBCancelsButDoesNotPause", false,
                   {{[](ScriptedInput& i) { i.Press(KeyCode::B); }, {{Action::Cancel, true, true}, {Action::Pause, false, false}}}}},
        ActionCase{"StartCancelsAndPauses", false,
                   {{[](ScriptedInput& i) { i.PressButton(7); },
                     {{Action::Cancel, true, true}, {Action::Pause, true, true}, {Action::Jump, false, false}}}}},
        ActionCase{"Pad1JumpsAndCancels", false,
                   {{[](ScriptedInput& i) { i.PressButton(1); }, {{Action::Jump, true, true}, {Action::Cancel, true, true}}}}},
        ActionCase{"Pad1FlipOnSwitchesAndCancels", true,
                   {{[](ScriptedInput& i) { i.PressButton(1); },
                     {{Action::Switch, true, true}, {Action::Jump, false, false}, {Action::Cancel, true, true}}}}},
        ActionCase{"Pad3JumpsAndY", false,
                   {{[](ScriptedInput& i) { i.PressButton(3); }, {{Action::Jump, true, true}, {Action::Y, true, true}}}}},
        ActionCase{"Pad2JumpsAndReconnects", false,
                   {{[](ScriptedInput& i) { i.PressButton(2); }, {{Action::Jump, true, true}, {Action::Reconnect, true, true}}}}},
        ActionCase{"Pad0JumpsAndSubmits", false,
                   {{[](ScriptedInput& i) { i.PressButton(0); }, {{Action::Jump, true, true}, {Action::Submit, true, true}}}}},
        ActionCase{"Pad5Switches", false,
                   {{[](ScriptedInput& i) { i.PressButton(5); }, {{Action::Switch, true, true}, {Action::Jump, false, false}}}}},
        ActionCase{"ReturnSwitchesAndSubmits", false,
                   {{[](ScriptedInput& i) { i.Press(KeyCode::Return); }, {{Action::Switch, true, true}, {Action::Submit, true, true}}}}},
        ActionCase{"KeysForYReconnectSubmit", false,
                   {{[](ScriptedInput& i) { i.Press(KeyCode::Y); i.Press(KeyCode::X); i.Press(KeyCode::A); },
                     {{Action::Y, true, true}, {Action::Reconnect, true, true}, {Action::Submit, true, true},
                      {Action::Jump, false, false}}}}},
        ActionCase{"ArrowsAreDirectionsToo", false,
                   {{[](ScriptedInput& i) { i.Press(KeyCode::UpArrow); i.Press(KeyCode::LeftArrow); },
                     {{Action::Up, true, true}, {Action::Left, true, true}, {Action::Jump, true, true},
                      {Action::Switch, true, true}, {Action::Down, false, false}, {Action::None, false, false}}}}},
        ActionCase{"RightControlJumpsLeftControlSwitches", false,
                   {{[](ScriptedInput& i) { i.Press(KeyCode::RightControl); }, {{Action::Jump, true, true}, {Action::Switch, false, false}}},
                    {[](ScriptedInput& i) { i.Release(KeyCode::RightControl); i.Press(KeyCode::LeftControl); },
                     {{Action::Jump, false, false}, {Action::Switch, true, true}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeneralInputDpad, HeldUntilTheAxisComesBackInside) {
    engine::Input::SetConfig(engine::InputConfig::Default());
    engine::HeadlessEngine engine;
    ScriptedInput input;
    ActionProbe* probe = MakeProbe();
    // The first four flags are the held directions; the last four are true only in the frame where
    // a direction starts.
    struct Step {
        float x, y;
        bool left, right, up, down;
        bool leftDown, rightDown, upDown, downDown;
    };
    // Rows build on each other, so their order matters. From rest, -0.61 starts left; -1.0 keeps
    // it held with no new press; 1.0 adds right while left stays; 0.6 releases both. The vertical
    // rows repeat this: 0.7 after -0.7 leaves up held beside down, and -0.59 clears both.
    const Step steps[] = {
        {-0.61f, 0, true, false, false, false, true, false, false, false},
        {-1.0f, 0, true, false, false, false, false, false, false, false},
        // Straight to the other side: right is newly held, left stays held until the axis is back inside.
        {1.0f, 0, true, true, false, false, false, true, false, false},
        {0.6f, 0, false, false, false, false, false, false, false, false},  // exactly 0.6 is inside
        {0, -0.7f, false, false, true, false, false, false, true, false},   // negative vertical is up
        {0, 0.7f, false, false, true, true, false, false, false, true},
        {0, -0.59f, false, false, false, false, false, false, false, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        // Both axes are set in each step, zeros included, so no value carries over from the row
        // before; only the held directions do.
        input.SetAxis("dpadX", s.x);
        input.SetAxis("dpadY", s.y);
        engine.Step();
        SCOPED_TRACE("step " + std::to_string(i++));
        EXPECT_EQ(probe->dpadLeft, s.left);
        EXPECT_EQ(probe->dpadRight, s.right);
        EXPECT_EQ(probe->dpadUp, s.up);
        EXPECT_EQ(probe->dpadDown, s.down);
        EXPECT_EQ(probe->dpadLeftDown, s.leftDown);
        EXPECT_EQ(probe->dpadRightDown, s.rightDown);
        EXPECT_EQ(probe->dpadUpDown, s.upDown);
        EXPECT_EQ(probe->dpadDownDown, s.downDown);
        // With flip off, any dpad direction counts as Switch. At step 2, left is still held and
        // right is new, so Switch reads down again although it never stopped being held.
        const int sw = static_cast<int>(Action::Switch);
        EXPECT_EQ(probe->down[sw], s.leftDown || s.rightDown || s.upDown || s.downDown);
        EXPECT_EQ(probe->held[sw], s.left || s.right || s.up || s.down);
    }
}

TEST(GeneralInputNames, ActionToStringGivesEachName) {
    // Listed in the order of the enum's integer values, since the loop casts the index straight to
    // an action.
    const char* names[] = {"None", "Cancel", "Submit", "Jump", "Switch", "Up",
                           "Down", "Left",   "Right",  "Y",    "Reconnect", "Pause"};
    for (int i = 0; i < 12; ++i) EXPECT_STREQ(GeneralInput::ActionToString(static_cast<Action>(i)), names[i]);
    // 12 is the first value past Pause. EXPECT_STREQ tells a null pointer from an empty string, so
    // unknown actions must give "" and not null.
    EXPECT_STREQ(GeneralInput::ActionToString(static_cast<Action>(12)), "");
    EXPECT_STREQ(GeneralInput::ActionToString(static_cast<Action>(-1)), "");
    // Out-of-range actions read as not pressed, and the query needs no engine or scripted input to
    // say so.
    EXPECT_FALSE(GeneralInput::GetButton(static_cast<Action>(42)));
    EXPECT_FALSE(GeneralInput::GetButtonDown(static_cast<Action>(42)));
}

TEST(GeneralInputFlip, FollowsThePlayersSettingAtEachQuery) {
    TempFolder folder;
    // Settings changed below belong to the temporary folder. The assertion stops the test before
    // it touches any setting if the path can't be redirected.
    ASSERT_TRUE(engine::Platform::SetPersistentDataPath(folder.Path().string()));
    {
        // The inner scope ends the engine and the input before the data path is reset and the
        // folder goes away.
        engine::HeadlessEngine engine;
        ScriptedInput input;
        ActionProbe* probe = MakeProbe();
        const int jump = static_cast<int>(Action::Jump), sw = static_cast<int>(Action::Switch);
        input.Press(KeyCode::Space);
        engine.Step();
        EXPECT_TRUE(probe->held[jump]);
        EXPECT_FALSE(probe->held[sw]);
        EXPECT_FALSE(GameDataManager::IsSingletonAvailable()) << "reading input does not load the save";

        // There is no new key event here: the same held Space must move from Jump to Switch, which
        // fails if the setting is read once and kept.
        LocalSettings::SetFlipControls(true);  // takes effect while the key stays held
        engine.Step();
        EXPECT_FALSE(probe->held[jump]);
        EXPECT_TRUE(probe->held[sw]);
        // Turned off again so that tests running later in the process don't start with flipped
        // controls.
        LocalSettings::SetFlipControls(false);
    }
    engine::Platform::ResetPersistentDataPath();
}
