// Named virtual axes and buttons: the shipped configuration, its file format, unknown names.
#include "InputTestSupport.h"

#include <ostream>

#include "engine/base/Log.h"

#include <functional>
#include <string>

using engine::Input;
using engine::InputConfig;
using engine::KeyCode;
using engine::ScriptedInput;

namespace {

// One row of the button table. The code under test sees only button, the virtual name it is asked
// for, and whatever hold does to the scripted devices. member is a label for messages and for the
// test's name. Rows with expectHeld false matter as much as the others: they prove that a device
// input does not feed a virtual button it has no part in.
struct ButtonCase {
    const char* button;
    const char* member;
    std::function<void(ScriptedInput&)> hold;
    bool expectHeld;
};

// Test names carry the case; print just its name in messages.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.button << " from " << c.member; }

} // namespace

class VirtualButtonMembers : public ScriptedInputFixture, public ::testing::WithParamInterface<ButtonCase> {};

// Device state is set before the first Frame, because a press becomes visible only through the
// poll. That poll must show both the hold and the press edge. The second Frame changes nothing on
// the devices, so the hold stays and the edge must be gone. Rows that expect nothing run the same
// path and read false at each step.
TEST_P(VirtualButtonMembers, HeldWhileAMemberIsHeld) {
    const ButtonCase& c = GetParam();
    c.hold(input);
    Frame();
    EXPECT_EQ(Input::GetButton(c.button), c.expectHeld) << c.button << " from " << c.member;
    EXPECT_EQ(Input::GetButtonDown(c.button), c.expectHeld);
    Frame();
    EXPECT_EQ(Input::GetButton(c.button), c.expectHeld);
    EXPECT_FALSE(Input::GetButtonDown(c.button));
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLayout, VirtualButtonMembers,
    ::testing::Values(
        ButtonCase{"Cancel", "Escape", [](ScriptedInput& i) { i.Press(KeyCode::Escape); }, true},
        ButtonCase{"Cancel", "B", [](ScriptedInput& i) { i.Press(KeyCode::B); }, true},
        ButtonCase{"Cancel", "pad1", [](ScriptedInput& i) { i.PressButton(1); }, true},
        ButtonCase{"Cancel", "pad7", [](ScriptedInput& i) { i.PressButton(7); }, true},
        ButtonCase{"Cancel", "pad0", [](ScriptedInput& i) { i.PressButton(0); }, false},
        ButtonCase{"Submit", "Return", [](ScriptedInput& i) { i.Press(KeyCode::Return); }, true},
        ButtonCase{"Submit", "pad0", [](ScriptedInput& i) { i.PressButton(0); }, true},
        ButtonCase{"Pause", "Escape", [](ScriptedInput& i) { i.Press(KeyCode::Escape); }, true},
        ButtonCase{"Pause", "B", [](ScriptedInput& i) { i.Press(KeyCode::B); }, false},
        ButtonCase{"Y", "pad3", [](ScriptedInput& i) { i.PressButton(3); }, true},
        ButtonCase{"Reconnect", "X", [](ScriptedInput& i) { i.Press(KeyCode::X); }, true},
        ButtonCase{"Up", "stickUp", [](ScriptedInput& i) { i.SetAxis(1, -0.8f); }, true},
        ButtonCase{"Up", "stickDown", [](ScriptedInput& i) { i.SetAxis(1, 0.8f); }, false},
        ButtonCase{"Up", "stickBarelyUp", [](ScriptedInput& i) { i.SetAxis(1, -0.4f); }, false},
        ButtonCase{"Down", "dpadDown", [](ScriptedInput& i) { i.PressButton(12); }, true},
        ButtonCase{"Left", "LeftArrow", [](ScriptedInput& i) { i.Press(KeyCode::LeftArrow); }, true},
        ButtonCase{"Right", "stickRight", [](ScriptedInput& i) { i.SetAxis(0, 0.9f); }, true},
        ButtonCase{"None", "Space", [](ScriptedInput& i) { i.Press(KeyCode::Space); }, false}),
    [](const auto& info) { return std::string(info.param.button) + "_" + info.param.member; });

// The press and release edges belong to the virtual button as a whole and not to its members.
// Return goes down, pad button 0 joins, Return leaves, pad button 0 leaves: that is four device
// changes but one press and one release. Code that looked at members one by one would report a
// second press at the join or an early release at the handover.
TEST_F(ScriptedInputFixture, VirtualButtonPressesOnceWhileAnyMemberStaysHeld) {
    input.Press(KeyCode::Return);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    input.PressButton(0);  // a second member joins
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    input.Release(KeyCode::Return);  // one member leaves, the other still holds
    Frame();
    EXPECT_TRUE(Input::GetButton("Submit"));
    EXPECT_FALSE(Input::GetButtonUp("Submit"));
    // The last holding member goes, so only this frame may report the release.
    input.ReleaseButton(0);
    Frame();
    EXPECT_FALSE(Input::GetButton("Submit"));
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    // The key goes down and up again before the poll. Both edges must be reported in the same
    // frame while the held state reads false, so callers that look only at the held state would
    // miss a tap.
    input.Tap(KeyCode::A);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit")) << "a tap inside one frame still presses";
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    EXPECT_FALSE(Input::GetButton("Submit"));
}

namespace {

// One row of the axis table. raw is what GetAxisRaw must return and smooth what GetAxis must
// return. They differ only for a stick part of the way out, where GetAxis rescales the range past
// the dead zone. name becomes the test's name, so it has to be unique and a valid identifier part.
struct AxisCase {
    const char* name;
    const char* axis;
    std::function<void(ScriptedInput&)> set;
    float raw;
    float smooth;
};

// Test names carry the case; print just its name in messages.
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class VirtualAxisValues : public ScriptedInputFixture, public ::testing::WithParamInterface<AxisCase> {};

// The halfway row gives (0.595 - 0.19) / (1 - 0.19) = 0.405 / 0.81 = 0.5 for GetAxis, while
// GetAxisRaw keeps 0.595. At 0.15 the stick is inside the dead zone and both read 0. A value
// scripted by axis name is not rescaled: 0.7 reads 0.7 from both, where the stick formula would
// give about 0.63, and -3 is cut to -1. With two pads the larger magnitude wins with its sign, so
// -1.0 beats 0.3.
TEST_P(VirtualAxisValues, ReadTheLargestMemberPastTheDeadZone) {
    const AxisCase& c = GetParam();
    c.set(input);
    Frame();
    EXPECT_NEAR(Input::GetAxisRaw(c.axis), c.raw, 1e-5f);
    EXPECT_NEAR(Input::GetAxis(c.axis), c.smooth, 1e-5f);
}

// Dead zone 0.19: a stick at 0.595 is 0.5 of the way from the dead zone to the end.
INSTANTIATE_TEST_SUITE_P(
    ShippedLayout, VirtualAxisValues,
    ::testing::Values(
        AxisCase{"LeftArrow", "Horizontal", [](ScriptedInput& i) { i.Press(KeyCode::LeftArrow); }, -1, -1},
        AxisCase{"BothArrows", "Horizontal",
                 [](ScriptedInput& i) { i.Press(KeyCode::LeftArrow); i.Press(KeyCode::RightArrow); }, 0, 0},
        AxisCase{"StickInDeadZone", "Horizontal", [](ScriptedInput& i) { i.SetAxis(0, 0.15f); }, 0, 0},
        AxisCase{"StickHalfway", "Horizontal", [](ScriptedInput& i) { i.SetAxis(0, 0.595f); }, 0.595f, 0.5f},
        AxisCase{"StickBeatsNothing", "Vertical", [](ScriptedInput& i) { i.SetAxis(1, -0.595f); }, -0.595f, -0.5f},
        AxisCase{"UpArrowIsNegative", "Vertical", [](ScriptedInput& i) { i.Press(KeyCode::UpArrow); }, -1, -1},
        AxisCase{"DpadUpIsNegative", "dpadY", [](ScriptedInput& i) { i.PressButton(11); }, -1, -1},
        AxisCase{"ArrowsAreNotTheDpad", "dpadX", [](ScriptedInput& i) { i.Press(KeyCode::LeftArrow); }, 0, 0},
        AxisCase{"ScriptedByName", "dpadX", [](ScriptedInput& i) { i.SetAxis("dpadX", 0.7f); }, 0.7f, 0.7f},
        AxisCase{"ScriptedClamped", "dpadX", [](ScriptedInput& i) { i.SetAxis("dpadX", -3.0f); }, -1, -1},
        AxisCase{"SecondPadWins", "Horizontal",
                 [](ScriptedInput& i) { i.SetAxis(0, 0.3f, 0); i.SetAxis(0, -1.0f, 1); }, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A misspelled name must read as not held or 0, yet leave a trace in the log. Three rounds make
// nine button reads and six axis reads, and each name may still produce just one error line. Space
// is held throughout, so a false answer does not come merely from idle devices.
TEST_F(ScriptedInputFixture, UnknownNamesReadAsNothingAndLogOnce) {
    engine::LogCapture log;
    input.Press(KeyCode::Space);
    Frame();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(Input::GetButton("Jmup"));
        EXPECT_FALSE(Input::GetButtonDown("Jmup"));
        EXPECT_FALSE(Input::GetButtonUp("Jmup"));
        EXPECT_EQ(Input::GetAxis("Horizonal"), 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Horizonal"), 0.0f);
        // Moving to a new frame inside the loop shows that the report is made once across frames,
        // not once in each frame.
        Frame();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Input: unknown virtual button \"Jmup\" (not in the input configuration)"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Input: unknown virtual axis \"Horizonal\" (not in the input configuration)"), 1);
}

// Keeps the content file and InputConfig::Default() in step: a change to one without the other
// fails here. Entries are looked up by name, so their order in the file does not matter. The size
// checks catch extra entries in the file, which the loops over the built-in layout would not
// visit.
TEST(InputConfigFile, ShippedFileMatchesTheBuiltInLayout) {
    InputConfig shipped;
    std::string error;
    ASSERT_TRUE(InputConfig::Load(std::string(DICHROMA_CONTENT_DIR) + "/input.json", shipped, error)) << error;
    const InputConfig builtIn = InputConfig::Default();
    EXPECT_FLOAT_EQ(shipped.deadZone, builtIn.deadZone);
    ASSERT_EQ(shipped.axes.size(), builtIn.axes.size());
    for (const auto& a : builtIn.axes) {
        const auto* s = shipped.FindAxis(a.name);
        ASSERT_NE(s, nullptr) << a.name;
        EXPECT_EQ(s->negativeKeys, a.negativeKeys) << a.name;
        EXPECT_EQ(s->positiveKeys, a.positiveKeys) << a.name;
        EXPECT_EQ(s->negativeButtons, a.negativeButtons) << a.name;
        EXPECT_EQ(s->positiveButtons, a.positiveButtons) << a.name;
        EXPECT_EQ(s->controllerAxis, a.controllerAxis) << a.name;
        EXPECT_EQ(s->invert, a.invert) << a.name;
        EXPECT_FLOAT_EQ(s->deadZone, a.deadZone) << a.name;
    }
    ASSERT_EQ(shipped.buttons.size(), builtIn.buttons.size());
    for (const auto& b : builtIn.buttons) {
        // FindButton gives an index that is negative when the name is missing, unlike FindAxis,
        // which gives a pointer. The check has to stop the test before the index is used.
        const int i = shipped.FindButton(b.name);
        ASSERT_GE(i, 0) << b.name;
        const auto& s = shipped.buttons[static_cast<size_t>(i)];
        EXPECT_EQ(s.keys, b.keys) << b.name;
        EXPECT_EQ(s.controllerButtons, b.controllerButtons) << b.name;
        EXPECT_EQ(s.controllerAxis, b.controllerAxis) << b.name;
        EXPECT_EQ(s.axisDirection, b.axisDirection) << b.name;
        EXPECT_FLOAT_EQ(s.axisThreshold, b.axisThreshold) << b.name;
    }
    // The comparison above would still pass if a button were dropped from both layouts, so these
    // names are required on their own.
    for (const char* name : {"Cancel", "Submit", "Up", "Down", "Left", "Right", "None", "Y", "Reconnect", "Pause"}) {
        EXPECT_GE(builtIn.FindButton(name), 0) << name;
    }
}

// Each message starts with the file name, then the path to the field, then the problem. Array
// elements are counted from 0, so the bad second key is reported as keys[1]. Field names are
// case-sensitive: deadzone is unknown while deadZone is known. The number 1e999 does not fit a
// double and is reported as invalid JSON, not as a value out of range.
TEST(InputConfigFile, BadFilesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"{\"axes\": {", "pad.json: (file): not valid JSON"},
        {"{\"deadZone\": 1e999}", "pad.json: (file): not valid JSON"},
        {"[]", "pad.json: (file): expected an object at the top"},
        {"{\"deadzone\": 0.2}", "pad.json: deadzone: unknown field"},
        {"{\"deadZone\": 1.5}", "pad.json: deadZone: expected a number from 0 to 0.99"},
        {"{\"buttons\": {\"Submit\": {\"keys\": [\"Return\", \"Entr\"]}}}",
         "pad.json: buttons.Submit.keys[1]: unknown key \"Entr\""},
        {"{\"buttons\": {\"Submit\": {\"controllerButtons\": [20]}}}",
         "pad.json: buttons.Submit.controllerButtons[0]: expected a number from 0 to 19"},
        {"{\"buttons\": {\"Up\": {\"axisDirection\": 0}}}", "pad.json: buttons.Up.axisDirection: expected 1 or -1"},
        {"{\"axes\": {\"Horizontal\": {\"controllerAxis\": 6}}}",
         "pad.json: axes.Horizontal.controllerAxis: expected a number from -1 to 5"},
        {"{\"axes\": {\"Horizontal\": {\"positivekeys\": []}}}", "pad.json: axes.Horizontal.positivekeys: unknown field"},
        {"{\"axes\": [1]}", "pad.json: axes: expected an object of named axes"},
    };
    for (const Case& c : cases) {
        // A fresh default layout for each case, so that the size check below sees only what this
        // one parse did.
        InputConfig config = InputConfig::Default();
        std::string error;
        EXPECT_FALSE(InputConfig::Parse(c.json, "pad.json", config, error)) << c.json;
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // may go on after the expected text, for example with details about the JSON error.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        EXPECT_EQ(config.buttons.size(), InputConfig::Default().buttons.size()) << "a failed parse changes nothing";
    }
}

// A failed load must leave the old layout working, and a successful one must replace it whole
// rather than add to it.
TEST_F(ScriptedInputFixture, LoadConfigKeepsTheCurrentLayoutOnError) {
    engine::LogCapture log;
    EXPECT_FALSE(Input::LoadConfig(std::string(DICHROMA_TEST_FIXTURES) + "/input/missing.json"));
    EXPECT_EQ(log.entries().size(), 1u);
    input.Press(KeyCode::Return);
    Frame();
    EXPECT_TRUE(Input::GetButton("Submit"));

    ASSERT_TRUE(Input::LoadConfig(std::string(DICHROMA_TEST_FIXTURES) + "/input/one-button.json"));
    input.Press(KeyCode::F11);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fullscreen"));
    // Return was never released, so Submit would still read true if the old layout had survived
    // the load.
    EXPECT_FALSE(Input::GetButton("Submit"));
    EXPECT_FLOAT_EQ(Input::config().axes.at(0).deadZone, 0.3f) << "an axis takes the file's dead zone";
}
