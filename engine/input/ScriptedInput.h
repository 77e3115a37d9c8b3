// ScriptedInput: a back end driven by code, for tests, headless runs and replays.
//
//   engine::ScriptedInput input;          // becomes the active back end
//   input.Press(engine::KeyCode::Space);  // down in the next frame, then held
//   engine.Step();                        // GetKeyDown(Space) true during this frame
//   input.Release(engine::KeyCode::Space);
//
// Every call queues a change that the input system applies at the next PollDevices, so the
// "down" and "up" flags belong to that frame. Press then Release before one frame gives a tap:
// down and up in that frame, not held. Constructing one installs it as Input's back end;
// destroying it puts back the back end that was active before.
//
// Controller buttons and axes go to a controller slot (0 unless given); they count whether or
// not a controller was announced with Connect, so tests can press pad buttons directly.
// Touch positions are pixels, origin bottom-left.
#pragma once

#include "engine/input/InputBackend.h"

#include <string_view>

namespace engine {

class ScriptedInput : public InputBackend {
public:
    ScriptedInput();
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void Press(KeyCode key);
    void Release(KeyCode key);
    void Tap(KeyCode key) { Press(key); Release(key); }

    void PressButton(int button, int controller = 0);
    void ReleaseButton(int button, int controller = 0);
    void TapButton(int button, int controller = 0) { PressButton(button, controller); ReleaseButton(button, controller); }

    // A named virtual axis ("dpadX"), held at the value until set again; joins the axis's
    // other members (the one of largest magnitude wins).
    void SetAxis(std::string_view virtualAxisName, float value);
    // A raw controller axis (0..5, InputState.h) of a controller slot.
    void SetAxis(int controllerAxis, float value, int controller = 0);

    // `finger` is any id the script chooses; the state hands out the touch's fingerId.
    void Touch(int finger, TouchPhase phase, Vector2 positionPixels);

    // The mouse pointer moves to a point (pixels, origin bottom-left); the wheel turns by
    // `notches` (y positive away from the user) in the next frame.
    void MoveMouse(Vector2 positionPixels);
    void Scroll(Vector2 notches);

    void ConnectController(std::string_view name, int controller = 0);
    void DisconnectController(int controller = 0);

private:
    InputBackend* _previousBackend = nullptr;
};

} // namespace engine
