/*
 * Turns method calls into InputChange records and queues them through the base class, so scripted
 * input takes the same path as device input. Nothing here changes input state directly; a call
 * shows its effect once the queue is applied. The constructor and destructor swap the active back
 * end, which makes the object's lifetime the span of the override.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"

#include <cstring>

namespace engine {

namespace {

// Cuts the text to fit and terminates it: with the 64-byte buffer, a 70-character name keeps its
// first 63.
void CopyText(InputChange& change, std::string_view text) {
    const size_t n = text.size() < sizeof(change.text) - 1 ? text.size() : sizeof(change.text) - 1;
    std::memcpy(change.text, text.data(), n);
    change.text[n] = '\0';
}

InputChange Change(InputChangeType type, int code, int controller = 0) {
    InputChange c;
    c.type = type;
    c.code = static_cast<int16_t>(code);
    c.controller = static_cast<int16_t>(controller);
    return c;
}

} // namespace

ScriptedInput::ScriptedInput() : _previousBackend(Input::backend()) { Input::SetBackend(this); }

ScriptedInput::~ScriptedInput() {
    // If another back end was installed in the meantime, it stays active.
    if (Input::backend() == this) Input::SetBackend(_previousBackend);
}

void ScriptedInput::Press(KeyCode key) { Queue(Change(InputChangeType::KeyDown, static_cast<int>(key))); }
void ScriptedInput::Release(KeyCode key) { Queue(Change(InputChangeType::KeyUp, static_cast<int>(key))); }

void ScriptedInput::PressButton(int button, int controller) {
    Queue(Change(InputChangeType::ButtonDown, button, controller));
}

void ScriptedInput::ReleaseButton(int button, int controller) {
    Queue(Change(InputChangeType::ButtonUp, button, controller));
}

void ScriptedInput::SetAxis(std::string_view virtualAxisName, float value) {
    InputChange c = Change(InputChangeType::VirtualAxis, 0);
    // Cut to 31 characters, since the state stores axis names in 32 bytes while the change's text
    // holds 64.
    CopyText(c, virtualAxisName.substr(0, kAxisNameLength - 1));
    c.value = value;
    Queue(c);
}

void ScriptedInput::SetAxis(int controllerAxis, float value, int controller) {
    InputChange c = Change(InputChangeType::ControllerAxis, controllerAxis, controller);
    c.value = value;
    Queue(c);
}

void ScriptedInput::Touch(int finger, TouchPhase phase, Vector2 positionPixels) {
    InputChange c;
    switch (phase) {
    case TouchPhase::Began: c.type = InputChangeType::TouchBegin; break;
    case TouchPhase::Moved: c.type = InputChangeType::TouchMove; break;
    case TouchPhase::Stationary: return;  // a finger that stays put needs no change
    case TouchPhase::Ended: c.type = InputChangeType::TouchEnd; break;
    case TouchPhase::Canceled: c.type = InputChangeType::TouchCancel; break;
    }
    // The script's number ties a touch's events together, so use the same one from Began through
    // Ended or Canceled.
    c.source = finger;
    c.x = positionPixels.x;
    c.y = positionPixels.y;
    Queue(c);
}

void ScriptedInput::MoveMouse(Vector2 positionPixels) {
    InputChange c;
    c.type = InputChangeType::MouseMove;
    c.x = positionPixels.x;
    c.y = positionPixels.y;
    Queue(c);
}

void ScriptedInput::Scroll(Vector2 notches) {
    InputChange c;
    c.type = InputChangeType::MouseScroll;
    c.x = notches.x;
    c.y = notches.y;
    Queue(c);
}

void ScriptedInput::ConnectController(std::string_view name, int controller) {
    InputChange c = Change(InputChangeType::ControllerConnected, 0, controller);
    CopyText(c, name);
    Queue(c);
}

void ScriptedInput::DisconnectController(int controller) {
    Queue(Change(InputChangeType::ControllerDisconnected, 0, controller));
}

} // namespace engine
