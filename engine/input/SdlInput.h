// SdlInput: the desktop and device back end on SDL2.
//
//   engine::SdlInput sdl;             // not active until installed:
//   engine::Input::SetBackend(&sdl);
//   sdl.Open();                       // controller subsystem + mapping database
//   ... the window's event pump:  sdl.HandleEvent(event);  for every SDL_Event
//
// Keyboard: scancodes (layout-independent key positions), key repeats ignored.
// Controllers: the SDL GameController API, so every pad with a mapping reports the same button
//   numbers (InputState.h). Hot-plug follows SDL_CONTROLLERDEVICEADDED / REMOVED; a new pad takes
//   the lowest free slot. SDL's built-in mapping database applies, plus SDL_GAMECONTROLLERCONFIG
//   from the environment and an optional mappings file (gamecontrollerdb.txt format).
// Touch: finger events, positions from the window size (SetWindowSize, or tracked from window
//   size events), origin bottom-left. Give it SDL_GetWindowSize's units, the units of mouse
//   events, so fingers and the mouse agree (on a high-density display these are not drawable
//   pixels). Mouse events SDL makes up from touches, and touches it makes up from the mouse,
//   are ignored.
// Mouse: while Input::mouseAsTouch() the left button reports as one more touch.
//
// Changes are queued and take effect at the next PollDevices, so the window should pump its
// events before the input system polls in a frame (or they count for the frame after).
//
// The mapping functions are pure and take SDL's numbers as plain ints.
#pragma once

#include "engine/input/InputBackend.h"

#include <cstdint>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInput : public InputBackend {
public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Starts SDL's controller subsystem; pads already plugged in arrive as added events.
    // `mappingsFile` may be null; a missing or bad file logs a warning. False if SDL fails.
    bool Open(const char* mappingsFile = nullptr);
    void Close();

    void HandleEvent(const SDL_Event& event);
    void SetWindowSize(int width, int height);

    static KeyCode KeyCodeFromScancode(int scancode);
    static int ButtonNumberFromControllerButton(int sdlControllerButton);  // -1 if not mapped
    static int AxisIdFromControllerAxis(int sdlControllerAxis);            // -1 if not mapped
    static float AxisValueFromSdl(int axisId, int16_t value);              // sticks -1..1, triggers 0..1

    // The finger id SdlInput queues for the mouse (real fingers never produce it).
    static constexpr int64_t kMouseTouchSource = -1;

private:
    int SlotOfInstance(int32_t instanceId) const;
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(int32_t instanceId);
    void QueueTouch(int type, int64_t source, float xPixels, float yPixelsFromTop);

    struct Slot {
        _SDL_GameController* controller = nullptr;
        int32_t instanceId = -1;
    };
    Slot _slots[kMaxControllers];
    bool _opened = false;
    int _windowWidth = 1;
    int _windowHeight = 1;
    bool _mouseTouching = false;
};

} // namespace engine
