// Keys, pad buttons, controllers and touches through the scripted back end, frame by frame.
#include "InputTestSupport.h"

#include <ostream>

#include <string_view>
#include <vector>

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Checks the flags, names and touches that Input reports when a scripted back end feeds it. Events
// given to the fixture's input show up in queries after the next Frame(), so the tests feed, call
// Frame() and then read; ResetInputAxes is the exception and acts at once. The parameterised test
// replays one list of steps on a key and on a pad button, while the fixture tests cover controller
// slots, buttons shared by pads, touch phases and the nesting of back ends.
enum class Act { None, Press, Release, Tap };

// The flags are those expected after the act and one Frame(). A tap has down and up both true with
// held false.
struct FrameStep {
    Act act;
    bool down, held, up;
};

struct KeyScript {
    const char* name;
    std::vector<FrameStep> frames;
};

// Test names carry the case; print just its name in messages.
void PrintTo(const KeyScript& c, std::ostream* os) { *os << c.name; }

} // namespace

// ScriptedInputFixture is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KeyFlagsPerFrame : public ScriptedInputFixture, public ::testing::WithParamInterface<KeyScript> {};

// The same script is run on a key and on a pad button: both must give the flags of each frame.
TEST_P(KeyFlagsPerFrame, KeysAndPadButtonsGiveDownHeldUpInTheRightFrames) {
    for (int device = 0; device < 2; ++device) {
        // gtest has already run SetUp before the body. Calling it again begins each device's pass
        // with the fixture's setup instead of carrying on from the other device's frames.
        SetUp();
        int frame = 0;
        for (const FrameStep& step : GetParam().frames) {
            const bool key = device == 0;
            switch (step.act) {
            // The pad events go to button 3 of controller 1, yet the queries below name only the
            // button, because Input merges all controllers.
            case Act::Press: key ? input.Press(KeyCode::Space) : input.PressButton(3, 1); break;
            case Act::Release: key ? input.Release(KeyCode::Space) : input.ReleaseButton(3, 1); break;
            case Act::Tap: key ? input.Tap(KeyCode::Space) : input.TapButton(3, 1); break;
            case Act::None: break;
            }
            Frame();
            SCOPED_TRACE(std::string(key ? "key" : "pad button") + ", frame " + std::to_string(frame++));
            EXPECT_EQ(key ? Input::GetKeyDown(KeyCode::Space) : Input::GetJoystickButtonDown(3), step.down);
            EXPECT_EQ(key ? Input::GetKey(KeyCode::Space) : Input::GetJoystickButton(3), step.held);
            EXPECT_EQ(key ? Input::GetKeyUp(KeyCode::Space) : Input::GetJoystickButtonUp(3), step.up);
            // Nothing leaks to neighbours.
            EXPECT_FALSE(key ? Input::GetKey(KeyCode::Return) : Input::GetJoystickButton(2));
        }
    }
}

// Edges come only from real changes of state: a release without a press gives no up, and a second
// press while held gives no second down, just held until the release.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyFlagsPerFrame,
    ::testing::Values(
        KeyScript{"PressHoldRelease",
                  {{Act::Press, true, true, false},
                   {Act::None, false, true, false},
                   {Act::Release, false, false, true},
                   {Act::None, false, false, false}}},
        KeyScript{"TapWithinOneFrame", {{Act::Tap, true, false, true}, {Act::None, false, false, false}}},
        KeyScript{"ReleaseWithoutPress", {{Act::Release, false, false, false}}},
        KeyScript{"SecondPressWhileHeld",
                  {{Act::Press, true, true, false}, {Act::Press, false, true, false}, {Act::Release, false, false, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptedInputFixture, ControllerNamesFollowConnectAndDisconnect) {
    std::string_view names[4];
    Frame();
    EXPECT_EQ(Input::GetJoystickNames(names), 0);

    input.ConnectController("Pad A", 0);
    input.ConnectController("Pad B", 1);
    Frame();
    // The result counts slots, not connected pads, so it stays 2 after slot 0 is emptied below.
    ASSERT_EQ(Input::GetJoystickNames(names), 2);
    EXPECT_EQ(names[0], "Pad A");
    EXPECT_EQ(names[1], "Pad B");

    // A pad leaving keeps its slot, with an empty name; its held buttons are released.
    input.PressButton(5, 0);
    Frame();
    EXPECT_TRUE(Input::GetJoystickButton(5));
    input.DisconnectController(0);
    Frame();
    ASSERT_EQ(Input::GetJoystickNames(names), 2);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "Pad B");
    EXPECT_FALSE(Input::GetJoystickButton(5));
    // Losing the pad counts as a release, so code waiting for the up flag still gets it.
    EXPECT_TRUE(Input::GetJoystickButtonUp(5));

    // The output span bounds what is written.
    input.ConnectController("Pad C", 0);
    Frame();
    std::string_view one[1];
    // Two slots are in use, but the result is cut to the span's size. "Pad C" also shows that a
    // new pad can take over an emptied slot.
    ASSERT_EQ(Input::GetJoystickNames(one), 1);
    EXPECT_EQ(one[0], "Pad C");
}

TEST_F(ScriptedInputFixture, ButtonsAreCombinedAcrossControllers) {
    input.PressButton(0, 0);
    input.PressButton(0, 1);
    Frame();
    // Two pads pressing in the same frame make one down. The button is up only once the last pad
    // lets go.
    EXPECT_TRUE(Input::GetJoystickButtonDown(0));
    input.ReleaseButton(0, 0);
    Frame();
    EXPECT_TRUE(Input::GetJoystickButton(0)) << "the second pad still holds it";
    input.ReleaseButton(0, 1);
    Frame();
    EXPECT_FALSE(Input::GetJoystickButton(0));
    // Valid indices run from 0 to kJoystickButtonCount - 1; the values just outside read as not
    // pressed.
    EXPECT_FALSE(Input::GetJoystickButton(-1));
    EXPECT_FALSE(Input::GetJoystickButton(engine::kJoystickButtonCount));
}

TEST_F(ScriptedInputFixture, ResetInputAxesReleasesEverythingForTheRestOfTheFrame) {
    input.Press(KeyCode::Escape);
    input.PressButton(1);
    input.SetAxis(0, -1.0f);
    Frame();
    // Pressed a frame later than the rest, so at the reset A is newly down while Escape and pad
    // button 1 are merely held, and both kinds get cleared.
    input.Press(KeyCode::A);
    Frame();
    ASSERT_TRUE(Input::GetKeyDown(KeyCode::A));
    ASSERT_TRUE(Input::GetButton("Cancel"));

    // No Frame() follows before the checks: the reset has to show within the current frame.
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetJoystickButton(1));
    EXPECT_FALSE(Input::GetButton("Cancel"));
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    // Next frame: still-held keys read held again, without a second press.
    Frame();
    // The script never released anything, so the device state returns with the new frame, the axis
    // at -1 included. Held comes back without down, or a reset would set off each held action
    // again.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButton("Cancel"));
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(ScriptedInputFixture, TouchesGoThroughTheirPhasesWithDeltas) {
    // 7 is the device's own finger id. Input reports the lowest free number instead, so this
    // finger reads as 0 and finger 9, arriving later, as 1.
    input.Touch(7, TouchPhase::Began, Vector2{100, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    // A frame without events for a finger that is still down turns its phase to Stationary.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    input.Touch(7, TouchPhase::Moved, Vector2{110, 40});
    input.Touch(7, TouchPhase::Moved, Vector2{130, 45});  // two moves in one frame add up
    input.Touch(9, TouchPhase::Began, Vector2{500, 300});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 130);
    // Deltas are measured from the last frame's position, not the last event: 130 - 100 = 30 and
    // 45 - 50 = -5, although y passed through 40.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 30);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, -5);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    input.Touch(7, TouchPhase::Ended, Vector2{130, 45});
    input.Touch(9, TouchPhase::Canceled, Vector2{500, 300});
    Frame();
    // Ended and canceled touches are still listed for one frame, so game code can see the last
    // phase before they vanish.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1) << "out of range reads as no touch";
}

TEST_F(ScriptedInputFixture, TapWithinOneFrameShowsBeganThenEnded) {
    input.Touch(1, TouchPhase::Began, Vector2{10, 10});
    input.Touch(1, TouchPhase::Ended, Vector2{10, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The end is held back by one frame, since a touch has a single phase per frame. A key tap
    // differs: it shows down and up together.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputFixture, MultiTouchOffKeepsOnlyTheFirstFinger) {
    Input::SetMultiTouchEnabled(false);
    input.Touch(1, TouchPhase::Began, Vector2{10, 10});
    input.Touch(2, TouchPhase::Began, Vector2{20, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 10);

    input.Touch(2, TouchPhase::Moved, Vector2{25, 25});  // the ignored finger stays ignored
    input.Touch(1, TouchPhase::Ended, Vector2{10, 10});
    // Only finger 1 is listed, with its end; finger 2's move must not turn it into a touch midway.
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Input::SetMultiTouchEnabled(true);
    // Finger 2 needs a new Began to be picked up after having been ignored.
    input.Touch(2, TouchPhase::Began, Vector2{30, 30});
    input.Touch(3, TouchPhase::Began, Vector2{40, 40});
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(ScriptedInputFixture, DestroyingAScriptedInputRestoresThePreviousBackend) {
    EXPECT_EQ(Input::backend(), &input);
    {
        // Back ends nest: the inner one takes over when constructed, and leaving the scope gives
        // control back to the fixture's input.
        engine::ScriptedInput inner;
        EXPECT_EQ(Input::backend(), &inner);
    }
    EXPECT_EQ(Input::backend(), &input);
}
