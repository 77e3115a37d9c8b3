/*
 * Translates SDL events into InputChange records and queues them for the input system. HandleEvent
 * is the entry point: it drops what the engine has no number for, converts SDL's codes, ranges and
 * top-left coordinates, then queues the result. Controllers live in a fixed slot table that maps
 * SDL instance ids to the slot numbers the engine sees, filled and emptied by device events. Open
 * must succeed before controllers are accepted, and the window size must be set before finger and
 * mouse positions come out right.
 */
#include "engine/input/SdlInput.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <cstring>

namespace engine {

// Letters, digits 1 to 9 and F1 to F12 are consecutive in both numberings, so an offset converts
// them; the rest go through the switch. Example: SDL_SCANCODE_3 lies 2 past SDL_SCANCODE_1, giving
// Alpha1 + 2 = Alpha3. These ranges break if the KeyCode enumerators are reordered.
KeyCode SdlInput::KeyCodeFromScancode(int scancode) {
    using K = KeyCode;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<K>(static_cast<int>(K::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL orders the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<K>(static_cast<int>(K::Alpha1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<K>(static_cast<int>(K::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
    case SDL_SCANCODE_0: return K::Alpha0;
    case SDL_SCANCODE_SPACE: return K::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    // Both Return scancodes and the keypad's Enter share one key code, so the game cannot tell
    // them apart.
    case SDL_SCANCODE_KP_ENTER: return K::Return;
    case SDL_SCANCODE_ESCAPE: return K::Escape;
    case SDL_SCANCODE_BACKSPACE: return K::Backspace;
    case SDL_SCANCODE_TAB: return K::Tab;
    case SDL_SCANCODE_DELETE: return K::Delete;
    case SDL_SCANCODE_INSERT: return K::Insert;
    case SDL_SCANCODE_HOME: return K::Home;
    case SDL_SCANCODE_END: return K::End;
    case SDL_SCANCODE_PAGEUP: return K::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return K::PageDown;
    case SDL_SCANCODE_UP: return K::UpArrow;
    case SDL_SCANCODE_DOWN: return K::DownArrow;
    case SDL_SCANCODE_LEFT: return K::LeftArrow;
    case SDL_SCANCODE_RIGHT: return K::RightArrow;
    case SDL_SCANCODE_LCTRL: return K::LeftControl;
    case SDL_SCANCODE_RCTRL: return K::RightControl;
    case SDL_SCANCODE_LSHIFT: return K::LeftShift;
    case SDL_SCANCODE_RSHIFT: return K::RightShift;
    case SDL_SCANCODE_LALT: return K::LeftAlt;
    case SDL_SCANCODE_RALT: return K::RightAlt;
    case SDL_SCANCODE_MINUS: return K::Minus;
    case SDL_SCANCODE_EQUALS: return K::Equals;
    case SDL_SCANCODE_COMMA: return K::Comma;
    case SDL_SCANCODE_PERIOD: return K::Period;
    case SDL_SCANCODE_SLASH: return K::Slash;
    case SDL_SCANCODE_BACKSLASH: return K::Backslash;
    case SDL_SCANCODE_SEMICOLON: return K::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return K::Quote;
    case SDL_SCANCODE_LEFTBRACKET: return K::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return K::RightBracket;
    case SDL_SCANCODE_GRAVE: return K::BackQuote;
    default: return K::None;
    }
}

// Written out case by case so that the engine's button numbers, which bindings depend on, do not
// follow SDL's enumeration values.
int SdlInput::ButtonNumberFromControllerButton(int sdlControllerButton) {
    switch (sdlControllerButton) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_BACK: return 6;
    case SDL_CONTROLLER_BUTTON_START: return 7;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
    case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
    case SDL_CONTROLLER_BUTTON_MISC1: return 15;
    case SDL_CONTROLLER_BUTTON_PADDLE1: return 16;
    case SDL_CONTROLLER_BUTTON_PADDLE2: return 17;
    case SDL_CONTROLLER_BUTTON_PADDLE3: return 18;
    case SDL_CONTROLLER_BUTTON_PADDLE4: return 19;
    default: return -1;
    }
}

int SdlInput::AxisIdFromControllerAxis(int sdlControllerAxis) {
    // Our axis ids are SDL's own order; anything else is not a controller axis.
    if (sdlControllerAxis >= SDL_CONTROLLER_AXIS_LEFTX && sdlControllerAxis <= SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        return sdlControllerAxis;
    }
    return -1;
}

// Scales by 32767 so full positive travel is exactly 1. The negative end reaches one step further,
// -32768 / 32767, or about -1.00003, and is clamped to -1. A trigger reading of -200 becomes 0.
float SdlInput::AxisValueFromSdl(int axisId, int16_t value) {
    const bool trigger = axisId == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axisId == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    float v = static_cast<float>(value) / 32767.0f;
    if (v < (trigger ? 0.0f : -1.0f)) v = trigger ? 0.0f : -1.0f;  // -32768 and negative trigger noise
    return v;
}

SdlInput::SdlInput() = default;

// Close comes first, while the slots still hold open controllers. The back end is cleared only if
// it is still this one, so a replacement installed later is left alone.
SdlInput::~SdlInput() {
    Close();
    if (Input::backend() == this) Input::SetBackend(nullptr);
}

bool SdlInput::Open(const char* mappingsFile) {
    // SDL counts subsystem starts, so a repeated Open must not add another: Close quits just once.
    // A mappings file passed to a repeated call is not read.
    if (_opened) return true;
    // Positions, not labels: button 0 is the bottom face button on every pad, Nintendo's included.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error("Input: game controllers unavailable ({})", SDL_GetError());
        return false;
    }
    _opened = true;
    if (mappingsFile != nullptr) {
        const int added = SDL_GameControllerAddMappingsFromFile(mappingsFile);
        // A failed mappings file does not fail Open, because SDL's built-in mappings still work
        // without it.
        if (added < 0) Log::Warning("Input: controller mappings \"{}\" not loaded ({})", mappingsFile, SDL_GetError());
        else Log::Info("Input: {} controller mappings from \"{}\"", added, mappingsFile);
    }
    return true;
}

// Controllers are closed before the subsystem that owns them shuts down. Going through
// ControllerRemoved also queues a disconnect for each occupied slot. A second call finds empty
// slots and _opened false, and does nothing.
void SdlInput::Close() {
    for (int slot = 0; slot < kMaxControllers; ++slot) {
        if (_slots[slot].controller != nullptr) ControllerRemoved(_slots[slot].instanceId);
    }
    if (_opened) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _opened = false;
}

// Sizes of zero or less become 1, keeping the scale positive. The size also starts at 1 by 1, so
// it has to be set once at start-up; later size events keep it current.
void SdlInput::SetWindowSize(int width, int height) {
    _windowWidth = width > 0 ? width : 1;
    _windowHeight = height > 0 ? height : 1;
}

int SdlInput::SlotOfInstance(int32_t instanceId) const {
    for (int slot = 0; slot < kMaxControllers; ++slot) {
        // The pointer test matters because an empty slot keeps the default id -1, which a lookup
        // for -1 would otherwise match.
        if (_slots[slot].controller != nullptr && _slots[slot].instanceId == instanceId) return slot;
    }
    return -1;
}

void SdlInput::ControllerAdded(int deviceIndex) {
    if (!_opened) return;
    // SDL reports pads present at start-up as added too; opening one twice would leak a slot.
    const int32_t instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instanceId >= 0 && SlotOfInstance(instanceId) >= 0) return;
    // The lowest free slot wins: with slots 0 and 1 in use, unplugging the pad in 0 lets the next
    // one take 0 while slot 1 keeps its number.
    int slot = 0;
    while (slot < kMaxControllers && _slots[slot].controller != nullptr) ++slot;
    if (slot == kMaxControllers) {
        Log::Warning("Input: more than {} controllers; ignoring the new one", kMaxControllers);
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning("Input: controller {} could not be opened ({})", deviceIndex, SDL_GetError());
        return;
    }
    _slots[slot].controller = controller;
    // Later events name the pad by instance id, not by the device index used to open it, so the id
    // is stored here.
    _slots[slot].instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* name = SDL_GameControllerName(controller);
    InputChange change;
    change.type = InputChangeType::ControllerConnected;
    change.controller = static_cast<int16_t>(slot);
    // The buffer starts zeroed and the copy stops one byte short of its end, so a long name is
    // still terminated.
    std::strncpy(change.text, name != nullptr && name[0] != '\0' ? name : "Game Controller", sizeof(change.text) - 1);
    Queue(change);
    Log::Info("Input: controller \"{}\" connected", change.text);
}

// Reached from the unplug event and from Close. An id without a slot, such as a pad ignored
// because the table was full, is skipped.
void SdlInput::ControllerRemoved(int32_t instanceId) {
    const int slot = SlotOfInstance(instanceId);
    if (slot < 0) return;
    SDL_GameControllerClose(_slots[slot].controller);
    _slots[slot] = Slot{};
    InputChange change;
    change.type = InputChangeType::ControllerDisconnected;
    change.controller = static_cast<int16_t>(slot);
    Queue(change);
    Log::Info("Input: controller in slot {} disconnected", slot);
}

// Takes y measured from the top and flips it: in a window 720 high, 100 from the top becomes 620
// from the bottom. Callers must not flip it themselves.
void SdlInput::QueueTouch(int type, int64_t source, float xPixels, float yPixelsFromTop) {
    InputChange change;
    change.type = static_cast<InputChangeType>(type);
    change.source = source;
    change.x = xPixels;
    change.y = static_cast<float>(_windowHeight) - yPixelsFromTop;
    Queue(change);
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The state tracks holding by itself, so auto-repeat adds nothing but queue entries.
        if (event.key.repeat != 0) return;
        const KeyCode key = KeyCodeFromScancode(event.key.keysym.scancode);
        if (key == KeyCode::None) return;
        InputChange change;
        change.type = event.type == SDL_KEYDOWN ? InputChangeType::KeyDown : InputChangeType::KeyUp;
        change.code = static_cast<int16_t>(key);
        Queue(change);
        return;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL puts a device index in which; for a removed one, the instance
        // id. The two handlers therefore take different kinds of number.
        ControllerAdded(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        ControllerRemoved(event.cdevice.which);
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int slot = SlotOfInstance(event.cbutton.which);
        const int button = ButtonNumberFromControllerButton(event.cbutton.button);
        if (slot < 0 || button < 0) return;
        InputChange change;
        change.type = event.type == SDL_CONTROLLERBUTTONDOWN ? InputChangeType::ButtonDown : InputChangeType::ButtonUp;
        change.controller = static_cast<int16_t>(slot);
        change.code = static_cast<int16_t>(button);
        Queue(change);
        return;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int slot = SlotOfInstance(event.caxis.which);
        const int axis = AxisIdFromControllerAxis(event.caxis.axis);
        if (slot < 0 || axis < 0) return;
        InputChange change;
        change.type = InputChangeType::ControllerAxis;
        change.controller = static_cast<int16_t>(slot);
        change.code = static_cast<int16_t>(axis);
        change.value = AxisValueFromSdl(axis, event.caxis.value);
        Queue(change);
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse
        const int type = static_cast<int>(event.type == SDL_FINGERDOWN   ? InputChangeType::TouchBegin
                                          : event.type == SDL_FINGERUP ? InputChangeType::TouchEnd
                                                                       : InputChangeType::TouchMove);
        // One number per (device, finger); real ids are small, so this never meets the mouse's -1.
        const int64_t source = static_cast<int64_t>((static_cast<uint64_t>(event.tfinger.touchId) << 20) ^
                                                    static_cast<uint64_t>(event.tfinger.fingerId));
        // A result equal to the mouse's -1 is moved to -2 to keep the two apart. SDL gives finger
        // positions as fractions of the window, so 0.25 across a width of 1280 is pixel 320.
        QueueTouch(type, source == kMouseTouchSource ? kMouseTouchSource - 1 : source,
                   event.tfinger.x * static_cast<float>(_windowWidth), event.tfinger.y * static_cast<float>(_windowHeight));
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // The setting is checked on press only. If it is turned off during a drag, the release
        // still ends the touch; a release with no touch begun is dropped.
        if (down && !Input::mouseAsTouch()) return;
        if (!down && !_mouseTouching) return;
        _mouseTouching = down;
        QueueTouch(static_cast<int>(down ? InputChangeType::TouchBegin : InputChangeType::TouchEnd), kMouseTouchSource,
                   static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        return;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
        // With flipped scrolling SDL reports the opposite sign, so multiplying by -1 restores the
        // common direction: y of -1 becomes 1.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        InputChange change;
        change.type = InputChangeType::MouseScroll;
        change.x = static_cast<float>(event.wheel.x) * flip;
        change.y = static_cast<float>(event.wheel.y) * flip;
        Queue(change);
        return;
    }
    case SDL_MOUSEMOTION: {
        // Motion made up from a finger is dropped, as that finger already reports its own touch.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        {
            InputChange change;
            change.type = InputChangeType::MouseMove;
            change.x = static_cast<float>(event.motion.x);
            // Flipped here because this change does not go through QueueTouch, which does its own
            // flip for the touch below.
            change.y = static_cast<float>(_windowHeight) - static_cast<float>(event.motion.y);
            Queue(change);
        }
        // The pointer position is reported on every real motion, but a touch moves only between
        // its press and release.
        if (!_mouseTouching) return;
        QueueTouch(static_cast<int>(InputChangeType::TouchMove), kMouseTouchSource, static_cast<float>(event.motion.x),
                   static_cast<float>(event.motion.y));
        return;
    }
    case SDL_WINDOWEVENT:
        // This event follows both user resizes and size changes made by the program; data1 is the
        // width and data2 the height.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(event.window.data1, event.window.data2);
        return;
    default:
        return;
    }
}

} // namespace engine
