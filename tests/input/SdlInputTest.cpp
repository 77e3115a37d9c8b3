// The SDL back end: mapping tables, synthetic events, and a virtual pad plugged in and out.
#include "InputTestSupport.h"

#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

using engine::Input;
using engine::KeyCode;
using engine::SdlInput;
using engine::TouchPhase;

// Keys are mapped by their position on the keyboard, not by the letter printed on them. The
// mapping is not one to one: Return and the keypad's Enter give the same KeyCode. Scancodes
// without a counterpart, here UNKNOWN and F13, must give None rather than a neighbouring key.
TEST(SdlInputMapping, ScancodesByKeyPosition) {
    const struct {
        int scancode;
        KeyCode key;
    } cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},           {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_P, KeyCode::P},           {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},      {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_SPACE, KeyCode::Space},   {SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Return}, {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
        {SDL_SCANCODE_LCTRL, KeyCode::LeftControl}, {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDL_SCANCODE_DELETE, KeyCode::Delete}, {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F11, KeyCode::F11},       {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_UNKNOWN, KeyCode::None},  {SDL_SCANCODE_F13, KeyCode::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SdlInput::KeyCodeFromScancode(c.scancode), c.key) << SDL_GetScancodeName(static_cast<SDL_Scancode>(c.scancode));
    }
}

// These are the button numbers the input configuration uses, and they differ from SDL's own order:
// SDL numbers the right shoulder 10, here it is 5. The d-pad takes 11 to 14 and the paddles end at
// 19, the highest number the configuration accepts. Buttons without a number give -1.
TEST(SdlInputMapping, ControllerButtonsAndAxes) {
    const int expected[][2] = {
        {SDL_CONTROLLER_BUTTON_A, 0},          {SDL_CONTROLLER_BUTTON_B, 1},
        {SDL_CONTROLLER_BUTTON_X, 2},          {SDL_CONTROLLER_BUTTON_Y, 3},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
        {SDL_CONTROLLER_BUTTON_BACK, 6},       {SDL_CONTROLLER_BUTTON_START, 7},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9},
        {SDL_CONTROLLER_BUTTON_GUIDE, 10},     {SDL_CONTROLLER_BUTTON_DPAD_UP, 11},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 12}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 13},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 14}, {SDL_CONTROLLER_BUTTON_MISC1, 15},
        {SDL_CONTROLLER_BUTTON_PADDLE1, 16},   {SDL_CONTROLLER_BUTTON_PADDLE4, 19},
        {SDL_CONTROLLER_BUTTON_TOUCHPAD, -1},  {SDL_CONTROLLER_BUTTON_INVALID, -1},
    };
    for (const auto& e : expected) EXPECT_EQ(SdlInput::ButtonNumberFromControllerButton(e[0]), e[1]) << e[0];

    EXPECT_EQ(SdlInput::AxisIdFromControllerAxis(SDL_CONTROLLER_AXIS_LEFTX), 0);
    EXPECT_EQ(SdlInput::AxisIdFromControllerAxis(SDL_CONTROLLER_AXIS_RIGHTY), 3);
    EXPECT_EQ(SdlInput::AxisIdFromControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 5);
    EXPECT_EQ(SdlInput::AxisIdFromControllerAxis(SDL_CONTROLLER_AXIS_INVALID), -1);

    // SDL's range is uneven, from -32768 to 32767, but both ends must come out as full deflection.
    // -16384 / 32767 is about -0.500015, within the tolerance. Axis 4 is a trigger and has no
    // negative side: -5 would be about -0.00015, which the tolerance would reject, so it has to be
    // cut to exactly 0.
    const struct {
        int axis;
        int16_t raw;
        float value;
    } values[] = {
        {0, 32767, 1.0f}, {0, -32768, -1.0f}, {1, 0, 0.0f}, {1, -16384, -0.50002f}, {4, 32767, 1.0f}, {4, -5, 0.0f},
    };
    for (const auto& v : values) EXPECT_NEAR(SdlInput::AxisValueFromSdl(v.axis, v.raw), v.value, 1e-4f) << v.raw;
}

namespace {

// The event is zeroed first, so fields not set here have known values. repeat is nonzero for a key
// press made up by the keyboard's auto-repeat.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = repeat;
    return e;
}

// x and y are fractions of the window, 0 to 1 from the top left, as SDL reports fingers. touchId
// tells a real touch device from SDL's mouse echo.
SDL_Event FingerEvent(Uint32 type, SDL_TouchID touchId, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touchId;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Here x and y are pixels from the top left, unlike the fractions of a finger event. which tells a
// real mouse from SDL's touch echo.
SDL_Event MouseButtonEvent(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class SdlInputEvents : public ::testing::Test {
protected:
    void SetUp() override {
        Input::SetConfig(engine::InputConfig::Default());
        Input::Reset();
        Input::SetBackend(&sdl);
        // No window exists in these tests, so the size has to be given by hand. It is what turns
        // finger fractions into pixels and flips y.
        sdl.SetWindowSize(800, 600);
    }
    void TearDown() override {
        // The back end is a member of this fixture and is destroyed after TearDown, so Input must
        // let go of it here.
        Input::SetBackend(nullptr);
        Input::Reset();
    }
    // Ending the old frame first clears its press and release edges. The poll then takes in the
    // events queued since the last one.
    void Frame() {
        Input::EndOfFrame();
        Input::PollDevices();
    }
    SdlInput sdl;
};

} // namespace

TEST_F(SdlInputEvents, KeyEventsBelongToTheNextFrameAndRepeatsAreIgnored) {
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "queued until the frame starts";
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // The release and a late auto-repeat press arrive in the same frame. If the repeat counted,
    // Space would be held again with no later release to end it.
    sdl.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE, 0));
    sdl.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1));  // auto-repeat after the release: not a press
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(SdlInputEvents, FingersAndMouseBecomeTouchesInPixelsFromTheBottomLeft) {
    sdl.HandleEvent(FingerEvent(SDL_FINGERDOWN, 3, 11, 0.25f, 0.25f));
    sdl.HandleEvent(FingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.9f, 0.9f));  // SDL's mouse echo
    sdl.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 200, 150));  // SDL's touch echo
    sdl.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 0, 700, 100));
    Frame();
    // Four events went in, but each echo repeats an input that SDL also reports directly, so only
    // the finger and the real mouse may count.
    ASSERT_EQ(Input::touchCount(), 2);
    // The finger is at 0.25 * 800 = 200 across and 0.25 * 600 = 150 down, which is 600 - 150 = 450
    // from the bottom. The mouse at y = 100 becomes 500 in the same way.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 200);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 450);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x, 700);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.y, 500);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 710;
    motion.motion.y = 90;
    sdl.HandleEvent(motion);
    sdl.HandleEvent(FingerEvent(SDL_FINGERUP, 3, 11, 0.25f, 0.25f));
    Frame();
    // A finger that was lifted stays in the list for the frame that reports its end, so the mouse
    // is still touch 1 here.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The mouse went from y = 100 to 90 in SDL's terms, so from 500 to 510 from the bottom: moving
    // up is positive.
    EXPECT_FLOAT_EQ(Input::GetTouch(1).deltaPosition.y, 10);

    // With the flag off the mouse is not a touch.
    sdl.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONUP, 0, 710, 90));
    Frame();
    // The first frame reports the end of the mouse's touch and the second drops it, so the count
    // below starts from an empty list.
    Frame();
    Input::SetMouseAsTouch(false);
    sdl.HandleEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 0, 10, 10));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// The pointer without a button (hovering) and the wheel: positions from the bottom left like
// touches, wheel notches per frame with a "flipped" wheel turned back, SDL's touch echoes ignored.
TEST_F(SdlInputEvents, MouseMotionAndWheelReachThePointerState) {
    EXPECT_FALSE(Input::mousePresent());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 100;
    sdl.HandleEvent(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    sdl.HandleEvent(wheel);
    // The same event object is sent three times with a few fields changed, so whatever is not set
    // again carries over from the send before.
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: reported upside down
    sdl.HandleEvent(wheel);
    wheel.wheel.which = SDL_TOUCH_MOUSEID;  // made up from a touch: not a wheel
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    wheel.wheel.y = 5;
    sdl.HandleEvent(wheel);
    Frame();
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 300);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 500);
    // The notches of one frame add up: 2, then 1 turned round to -1, gives 1. The touch echo's 5
    // would have made it 6.
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1) << "2 away, then 1 toward the player";
    EXPECT_EQ(Input::touchCount(), 0) << "moving without the button is no touch";
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0) << "the wheel counts for one frame";
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 300) << "the position stays";
}

// A virtual pad through SDL's real controller subsystem: no video, no hardware needed.
TEST_F(SdlInputEvents, VirtualPadHotPlugButtonsAndName) {
    ASSERT_TRUE(sdl.Open());
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Button numbers start at 0, so the count is the last one needed plus one.
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.name = "Test Pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();

    // One frame with SDL's real queue: pumping updates the virtual pad and queues its events, the
    // loop hands them all to the back end, and Frame polls the result. Changes made to the pad
    // below show up only after this has run.
    auto pump = [this] {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl.HandleEvent(e);
        Frame();
    };
    pump();
    std::string_view names[2];
    ASSERT_EQ(Input::GetJoystickNames(names), 1);
    EXPECT_EQ(names[0], "Test Pad");

    // SDL finds a joystick by instance id only while it is open, so this also shows that the back
    // end opened the pad when its arrival was pumped.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    // The virtual pad's mapping puts its buttons in SDL's controller order.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pump();
    // The right shoulder arrives as button 5, as in the mapping table, and the full left
    // deflection passes through the default layout to the Horizontal axis.
    EXPECT_TRUE(Input::GetJoystickButtonDown(5));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);

    SDL_JoystickDetachVirtual(device);
    pump();
    ASSERT_EQ(Input::GetJoystickNames(names), 1);
    EXPECT_EQ(names[0], "") << "the slot stays, empty";
    // The button and the stick were never let go before the pad was detached. Unplugging has to
    // clear them, or the last input would stay held for good.
    EXPECT_FALSE(Input::GetJoystickButton(5));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    sdl.Close();
}
