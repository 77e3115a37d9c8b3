// Input: what the player is pressing, read by game code during a frame.
//
// Keys (KeyCode.h)
//   GetKey(key)  GetKeyDown(key)  GetKeyUp(key)           held / pressed this frame / released this frame
// Controller buttons 0-19 (numbering in InputState.h), across all connected controllers
//   GetJoystickButton(n)  GetJoystickButtonDown(n)  GetJoystickButtonUp(n)
// Named virtual axes and buttons (content/input.json, InputConfig.h)
//   GetAxis(name)        -1..1, stick travel past the dead zone rescaled to start at 0
//   GetAxisRaw(name)     -1..1, keys and buttons exactly -1/0/1, sticks unscaled (0 inside the dead zone)
//   GetButton(name)  GetButtonDown(name)  GetButtonUp(name)
//   "Vertical" and "dpadY" read negative for up. An unknown name logs one error per name and reads 0/false.
// Touches (pixels, origin bottom-left)
//   touchCount()  GetTouch(i)  multiTouchEnabled() / SetMultiTouchEnabled(b)  (off: only the first finger)
//   mouseAsTouch() / SetMouseAsTouch(b)  the left mouse button reports as a touch (desktop back end)
// Mouse (desktop)
//   mousePresent()      a mouse pointer has been reported (hovering needs it)
//   mousePosition()     pixels, origin bottom-left, like touches
//   mouseScrollDelta()  wheel travel this frame in notches: y positive away from the user
// Controllers
//   GetJoystickNames(out)  one name per controller slot ever used, "" for a slot whose controller left
// ResetInputAxes()
//   For the rest of this frame every key, button, axis and touch reads released/0 and this frame's
//   presses are dropped. Keys still held read held again from the next frame, without a new "down".
//
// Frame hooks (the input system calls these; tests normally go through HeadlessEngine):
//   PollDevices()  start of frame: apply the back end's queued changes, work out virtual buttons
//   EndOfFrame()   clear this frame's down/up flags
//   Reset()        forget all device state (fresh runtime); config and back end stay
// Setup
//   SetBackend(b) / backend()    the device source (ScriptedInput installs itself)
//   SetConfig(c) / config()      virtual axes and buttons; InputConfig::Default() until set
//   LoadConfig(path)             reads content/input.json; on error logs it and keeps the current config
//
// Reads never allocate; names are compared in place.
#pragma once

#include "engine/input/InputBackend.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputState.h"

#include <span>
#include <string>
#include <string_view>

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    static bool GetJoystickButton(int button);
    static bool GetJoystickButtonDown(int button);
    static bool GetJoystickButtonUp(int button);

    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static int touchCount();
    static Touch GetTouch(int index);  // out of range: a Canceled touch with fingerId -1
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    static bool mouseAsTouch();
    static void SetMouseAsTouch(bool enabled);
    static bool mousePresent();
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();

    // Writes up to out.size() names (valid until the next frame) and returns how many.
    static int GetJoystickNames(std::span<std::string_view> out);

    static void ResetInputAxes();

    static void PollDevices();
    static void EndOfFrame();
    static void Reset();

    static void SetBackend(InputBackend* backend);
    static InputBackend* backend();
    static void SetConfig(InputConfig config);
    static const InputConfig& config();
    static bool LoadConfig(const std::string& path);

    static const InputState& state();
};

} // namespace engine
