// InputState: the raw device state the Input facade reads, fed by a back end.
//
// Back ends (ScriptedInput, SdlInput) never write this directly. They queue InputChange
// records; the input system applies the queue at the start of each frame with
// BeginFrame() + Apply(), so everything pressed "this frame" belongs to exactly one frame,
// and clears the per-frame flags with EndFrame().
//
//   keys         held / down / up per KeyCode
//   controllers  kMaxControllers slots: name, connected, 20 buttons (held/down/up), 6 axes
//   touches      up to kMaxTouches, each with a small fingerId, pixels, delta and phase
//   scripted     values for named virtual axes set directly by a scripted back end
//
// A key-up or button-up only counts when the key or button is held; a press and release in
// one frame reads as down and up in that frame and not held. Fixed arrays only: applying
// changes and reading state never allocate.
//
// Controller button numbers (every controller, after the SDL GameController mapping):
//   0 south (A / cross)      1 east (B / circle)      2 west (X / square)   3 north (Y / triangle)
//   4 left shoulder          5 right shoulder         6 back / select       7 start / menu
//   8 left stick press       9 right stick press      10 guide / home
//   11 d-pad up  12 d-pad down  13 d-pad left  14 d-pad right
//   15 misc (share / capture / mic)  16-19 paddles 1-4
// Controller axes: 0 left stick x, 1 left stick y (down positive), 2 right stick x,
//   3 right stick y (down positive), 4 left trigger (0..1), 5 right trigger (0..1).
#pragma once

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int kMaxControllers = 8;
constexpr int kJoystickButtonCount = 20;
constexpr int kControllerAxisCount = 6;
constexpr int kControllerNameLength = 64;
constexpr int kMaxTouches = 10;
constexpr int kMaxScriptedAxes = 16;
constexpr int kAxisNameLength = 32;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, on desktop) on the screen. Positions are in pixels with the
// origin at the bottom-left corner of the window, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class InputChangeType : uint8_t {
    KeyDown,
    KeyUp,
    ButtonDown,           // controller, code = button number
    ButtonUp,
    ControllerAxis,       // controller, code = axis id, value
    VirtualAxis,          // text = axis name, value
    TouchBegin,           // source, x, y
    TouchMove,
    TouchEnd,
    TouchCancel,
    ControllerConnected,  // controller, text = name
    ControllerDisconnected,
    MouseMove,            // x, y: the mouse pointer's position (pixels, origin bottom-left)
    MouseScroll,          // x, y: wheel travel (notches; y positive away from the user)
};

// One queued change from a back end. `source` identifies a finger across its events
// (the back end's own id); the state hands out small fingerIds.
struct InputChange {
    InputChangeType type = InputChangeType::KeyDown;
    int16_t controller = 0;
    int16_t code = 0;
    float value = 0.0f;
    int64_t source = 0;
    float x = 0.0f;
    float y = 0.0f;
    char text[kControllerNameLength] = {};
};

// Fixed-capacity queue of changes between two frames. Axis and touch-move changes
// replace the last queued change of the same axis or finger when nothing came between,
// so a stream of stick motion does not fill the queue. Push returns false when full.
class InputChangeQueue {
public:
    static constexpr int kCapacity = 256;

    bool Push(const InputChange& change);
    int count() const { return _count; }
    const InputChange& operator[](int i) const { return _changes[i]; }
    void Clear() { _count = 0; }

private:
    InputChange _changes[kCapacity];
    int _count = 0;
};

struct ControllerState {
    bool connected = false;
    char name[kControllerNameLength] = {};
    bool held[kJoystickButtonCount] = {};
    bool down[kJoystickButtonCount] = {};
    bool up[kJoystickButtonCount] = {};
    float axes[kControllerAxisCount] = {};
};

class InputState {
public:
    InputState();

    // Start of a frame, before Apply: touches that ended last frame go away, the rest
    // become Stationary with no delta.
    void BeginFrame();
    void Apply(const InputChange& change);
    // End of a frame: clear down/up flags.
    void EndFrame();
    // Forget everything, including controller names (fresh runtime).
    void Clear();

    bool KeyHeld(KeyCode key) const { return ValidKey(key) && _keyHeld[Index(key)]; }
    bool KeyDown(KeyCode key) const { return ValidKey(key) && _keyDown[Index(key)]; }
    bool KeyUp(KeyCode key) const { return ValidKey(key) && _keyUp[Index(key)]; }

    // Across all controller slots.
    bool ButtonHeld(int button) const;
    bool ButtonDown(int button) const;
    bool ButtonUp(int button) const;
    // The value of largest magnitude across controller slots; 0 for an unknown id.
    float ControllerAxis(int axis) const;

    const ControllerState& controller(int slot) const { return _controllers[slot]; }
    // Slots ever used: one past the highest slot that was connected or pressed.
    int controllerSlotCount() const { return _controllerSlotCount; }

    int touchCount() const { return _touchCount; }
    const Touch& touch(int i) const { return _touches[i]; }
    bool multiTouchEnabled = true;

    // A value set by a scripted back end for a named virtual axis, if any.
    bool ScriptedAxis(std::string_view name, float& value) const;

    // The mouse pointer, once a back end has reported it (pixels, origin bottom-left), and the
    // wheel travel of this frame (notches; y positive away from the user, x to the right).
    bool mousePresent() const { return _mousePresent; }
    Vector2 mousePosition() const { return _mousePosition; }
    Vector2 mouseScrollDelta() const { return _mouseScroll; }

private:
    static bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
    static int Index(KeyCode key) { return static_cast<int>(key); }
    void ApplyTouch(const InputChange& change);
    int FindTouch(int64_t source) const;
    void RemoveTouch(int index);
    bool TouchIsLive(int index) const;
    bool FingerIdInUse(int fingerId) const;
    void ReleaseControllerButtons(ControllerState& controller);

    bool _keyHeld[kKeyCodeCount];
    bool _keyDown[kKeyCodeCount];
    bool _keyUp[kKeyCodeCount];

    ControllerState _controllers[kMaxControllers];
    int _controllerSlotCount = 0;

    struct TouchSlot {
        int64_t source = 0;
        bool endPending = false;     // lifted in the frame it began: reads Ended next frame
        bool cancelPending = false;
    };
    Touch _touches[kMaxTouches];
    TouchSlot _touchSlots[kMaxTouches];
    int _touchCount = 0;

    struct ScriptedAxisValue {
        char name[kAxisNameLength] = {};
        float value = 0.0f;
    };
    ScriptedAxisValue _scriptedAxes[kMaxScriptedAxes];
    int _scriptedAxisCount = 0;

    bool _mousePresent = false;
    Vector2 _mousePosition;
    Vector2 _mouseScroll;
};

} // namespace engine
