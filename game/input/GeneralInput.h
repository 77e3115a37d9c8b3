// GeneralInput: the game's abstract input actions over keys, pads, the d-pad and the on-screen
// buttons.
//
//   GeneralInput::GetButtonDown(Action)  pressed this frame
//   GeneralInput::GetButton(Action)      held
//   GeneralInput::ActionToString(Action) "Jump", "Switch" ... ("" for a value outside the enumeration)
//   GeneralInput::UpdateDpad()           d-pad state from "dpadX"/"dpadY", at most once per frame
//
// Input sets:
//   Jump set    on-screen UpArrow; Up Arrow, Space, Right Control; pad buttons 0, 1, 2, 3, 4
//   Switch set  on-screen LeftArrow; Left Arrow, Return, Left Control; pad button 5; any d-pad direction
// Jump and Switch read the other set while the player's flip-controls setting is on.
// Pressed (GetButtonDown):
//   Cancel  on-screen Escape released this frame; Escape, B; pad 1, 7
//   Pause   on-screen Escape released this frame; Escape; pad 7
//   Submit  Return, A; pad 0      Y  Y; pad 3      Reconnect  X; pad 2
//   Up, Down, Left, Right, None   the virtual button of that name
// Held (GetButton) for all but Jump and Switch: the virtual button of the action's name.
//
// The d-pad: below -0.6 on "dpadX" is left, above 0.6 right; below -0.6 on "dpadY" is up, above
// 0.6 down. A direction is held from the frame it crosses until its axis comes back inside ±0.6
// (moving straight to the other side keeps the first direction held too); the `...Down` flags mark
// the frame a direction became held.
#pragma once

#include <cstdint>

class GeneralInput {
public:
    enum class Action : int32_t {
        None = 0,
        Cancel = 1,
        Submit = 2,
        Jump = 3,
        Switch = 4,
        Up = 5,
        Down = 6,
        Left = 7,
        Right = 8,
        Y = 9,
        Reconnect = 10,
        Pause = 11,
    };

    static bool GetButtonDown(Action action);
    static bool GetButton(Action action);
    static const char* ActionToString(Action action);
    static void UpdateDpad();

    // Forget the d-pad (fresh runtime: frame numbers start again).
    static void ResetDpad();

    // Whether jump and switch are swapped: the player's setting (LocalSettings::FlipControls),
    // read at every query once the game data manager exists (a query never creates it).
    // Tools and tests may read it from elsewhere; null restores the player's setting.
    static bool FlipControls();
    static void SetFlipControlsSource(bool (*source)());

    static int32_t dpadFrame;
    static bool dpadRight;
    static bool dpadLeft;
    static bool dpadUp;
    static bool dpadDown;
    static bool dpadRightDown;
    static bool dpadLeftDown;
    static bool dpadUpDown;
    static bool dpadDownDown;

    static constexpr float kDpadThreshold = 0.6f;

private:
    static bool (*_flipControlsSource)();
    static bool JumpSet(bool pressed);
    static bool SwitchSet(bool pressed);
};
