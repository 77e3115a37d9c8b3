/*
 * Answers input queries from one shared Runtime that holds device state, configuration and virtual
 * buttons. A frame runs in a fixed order: PollDevices lets the backend update the state and works
 * out virtual button edges, game code then queries, and EndOfFrame drops the one-frame edges.
 * Virtual buttons are computed once per poll and cached, while virtual axes are computed at each
 * query. ResetInputAxes makes key, button, axis, touch and scroll queries read as idle until
 * EndOfFrame or Reset lifts it.
 */
#include "engine/input/Input.h"

#include "engine/base/Log.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

namespace {

// `held` carries over between frames and is what the next poll compares against. `down` and `up`
// last one frame, and a quick tap sets both at once.
struct VirtualButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

// Names already reported as unknown, so a typo in a per-frame query logs once, not every frame.
struct UnknownNames {
    static constexpr int kCapacity = 32;
    static constexpr int kLength = 48;
    char names[kCapacity][kLength] = {};
    bool isAxis[kCapacity] = {};
    int count = 0;

    // True the first time a name is seen.
    bool Add(std::string_view name, bool axis) {
        for (int i = 0; i < count; ++i) {
            // Axis and button names are kept apart, so the same unknown name can be reported once
            // as each.
            if (isAxis[i] == axis && name == names[i]) return false;
        }
        // When the table is full, new names count as already seen: dropping a report is preferred
        // to logging it every frame.
        if (count >= kCapacity) return false;
        // Leaves room for the terminator, which the comparison above needs to find the end of a
        // stored name.
        const size_t n = name.size() < kLength - 1 ? name.size() : kLength - 1;
        std::memcpy(names[count], name.data(), n);
        names[count][n] = '\0';
        isAxis[count] = axis;
        ++count;
        return true;
    }
};

// `buttons` runs parallel to `config.buttons`: same length, same order. `config` must stay
// declared before it, because members initialise in declaration order and the vector takes its
// size from `config`.
struct Runtime {
    InputState state;
    InputConfig config = InputConfig::Default();
    InputBackend* backend = nullptr;
    std::vector<VirtualButtonState> buttons = std::vector<VirtualButtonState>(config.buttons.size());
    bool resetThisFrame = false;
    bool mouseAsTouch = true;
    UnknownNames unknown;
};

Runtime& R() {
    // Built on first use, so other static objects can call Input during their own start-up.
    static Runtime runtime;
    return runtime;
}

const Touch kNoTouch{-1, Vector2{0.0f, 0.0f}, Vector2{0.0f, 0.0f}, TouchPhase::Canceled};

bool AnyKeyHeld(const InputState& s, const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) {
        if (s.KeyHeld(k)) return true;
    }
    return false;
}

bool AnyKeyDown(const InputState& s, const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) {
        if (s.KeyDown(k)) return true;
    }
    return false;
}

bool AnyButtonHeld(const InputState& s, const std::vector<int>& buttons) {
    for (int b : buttons) {
        if (s.ButtonHeld(b)) return true;
    }
    return false;
}

bool AnyButtonDown(const InputState& s, const std::vector<int>& buttons) {
    for (int b : buttons) {
        if (s.ButtonDown(b)) return true;
    }
    return false;
}

const VirtualAxisConfig* FindAxisOrReport(std::string_view name) {
    const VirtualAxisConfig* axis = R().config.FindAxis(name);
    if (axis == nullptr && R().unknown.Add(name, true)) {
        Log::Error("Input: unknown virtual axis \"{}\" (not in the input configuration)", name);
    }
    return axis;
}

// The pointer leads into the shared vector, so it must not be kept across SetConfig, which refills
// that vector.
const VirtualButtonState* FindButtonOrReport(std::string_view name) {
    const int index = R().config.FindButton(name);
    if (index < 0) {
        if (R().unknown.Add(name, false)) {
            Log::Error("Input: unknown virtual button \"{}\" (not in the input configuration)", name);
        }
        return nullptr;
    }
    return &R().buttons[static_cast<size_t>(index)];
}

// Takes the keys and buttons, the controller axis and the scripted value, and returns the one with
// the largest magnitude; they are not added. Comparisons are strict, so a tie keeps the earlier
// source.
float AxisValue(std::string_view name, bool raw) {
    // The name is still looked up during a reset, so a typo is reported even though the result is
    // 0.
    if (R().resetThisFrame) {
        (void)FindAxisOrReport(name);
        return 0.0f;
    }
    const VirtualAxisConfig* axis = FindAxisOrReport(name);
    if (axis == nullptr) return 0.0f;
    const InputState& s = R().state;

    // Opposite directions held together cancel to 0, and several keys for one direction still
    // count as 1.
    float digital = 0.0f;
    if (AnyKeyHeld(s, axis->positiveKeys) || AnyButtonHeld(s, axis->positiveButtons)) digital += 1.0f;
    if (AnyKeyHeld(s, axis->negativeKeys) || AnyButtonHeld(s, axis->negativeButtons)) digital -= 1.0f;
    float best = digital;

    if (axis->controllerAxis >= 0) {
        float v = s.ControllerAxis(axis->controllerAxis);
        if (axis->invert) v = -v;
        const float magnitude = std::fabs(v);
        float analog = 0.0f;
        if (magnitude > axis->deadZone) {
            // Rescales what lies beyond the dead zone so the value grows from 0 instead of jumping
            // at its edge. With a dead zone of 0.2, a reading of -0.6 gives (0.6 - 0.2) / 0.8 =
            // 0.5, so -0.5; raw returns -0.6.
            analog = raw ? v : std::copysign((magnitude - axis->deadZone) / (1.0f - axis->deadZone), v);
        }
        if (std::fabs(analog) > std::fabs(best)) best = analog;
    }

    float scripted = 0.0f;
    if (s.ScriptedAxis(name, scripted) && std::fabs(scripted) > std::fabs(best)) best = scripted;
    return best;
}

} // namespace

bool Input::GetKey(KeyCode key) { return !R().resetThisFrame && R().state.KeyHeld(key); }
bool Input::GetKeyDown(KeyCode key) { return !R().resetThisFrame && R().state.KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return !R().resetThisFrame && R().state.KeyUp(key); }

bool Input::GetJoystickButton(int button) { return !R().resetThisFrame && R().state.ButtonHeld(button); }
bool Input::GetJoystickButtonDown(int button) { return !R().resetThisFrame && R().state.ButtonDown(button); }
bool Input::GetJoystickButtonUp(int button) { return !R().resetThisFrame && R().state.ButtonUp(button); }

float Input::GetAxis(std::string_view name) { return AxisValue(name, false); }
// Differs from GetAxis only in skipping the dead zone rescaling; readings inside the dead zone are
// still 0.
float Input::GetAxisRaw(std::string_view name) { return AxisValue(name, true); }

bool Input::GetButton(std::string_view name) {
    // Looked up before the reset flag is tested, so unknown names are reported during a reset too.
    const VirtualButtonState* b = FindButtonOrReport(name);
    return b != nullptr && !R().resetThisFrame && b->held;
}

bool Input::GetButtonDown(std::string_view name) {
    const VirtualButtonState* b = FindButtonOrReport(name);
    return b != nullptr && !R().resetThisFrame && b->down;
}

bool Input::GetButtonUp(std::string_view name) {
    const VirtualButtonState* b = FindButtonOrReport(name);
    return b != nullptr && !R().resetThisFrame && b->up;
}

int Input::touchCount() { return R().resetThisFrame ? 0 : R().state.touchCount(); }

Touch Input::GetTouch(int index) {
    // Uses the gated touchCount(), so during a reset every index is out of range and gives
    // kNoTouch.
    if (index < 0 || index >= touchCount()) return kNoTouch;
    return R().state.touch(index);
}

bool Input::multiTouchEnabled() { return R().state.multiTouchEnabled; }
void Input::SetMultiTouchEnabled(bool enabled) { R().state.multiTouchEnabled = enabled; }
bool Input::mouseAsTouch() { return R().mouseAsTouch; }
void Input::SetMouseAsTouch(bool enabled) { R().mouseAsTouch = enabled; }
bool Input::mousePresent() { return R().state.mousePresent(); }
Vector2 Input::mousePosition() { return R().state.mousePosition(); }
// Movement is hidden during a reset, while mousePosition above keeps reporting where the pointer
// is.
Vector2 Input::mouseScrollDelta() { return R().resetThisFrame ? Vector2{0.0f, 0.0f} : R().state.mouseScrollDelta(); }

int Input::GetJoystickNames(std::span<std::string_view> out) {
    const InputState& s = R().state;
    int written = 0;
    for (int slot = 0; slot < s.controllerSlotCount() && written < static_cast<int>(out.size()); ++slot) {
        const ControllerState& c = s.controller(slot);
        // A disconnected slot is written as an empty name rather than skipped, so the index in
        // `out` equals the slot number. A shorter span just cuts the list.
        out[static_cast<size_t>(written++)] = c.connected ? std::string_view(c.name) : std::string_view();
    }
    return written;
}

// Clears the edges but leaves `held` alone, because the next PollDevices needs it to tell a new
// press from a key that stayed down.
void Input::ResetInputAxes() {
    R().resetThisFrame = true;
    R().state.EndFrame();
    for (VirtualButtonState& b : R().buttons) {
        b.down = false;
        b.up = false;
    }
}

void Input::PollDevices() {
    Runtime& r = R();
    // The order matters: the frame is opened, the backend applies its changes, and only then can
    // button edges be derived from the result.
    r.state.BeginFrame();
    if (r.backend != nullptr) r.backend->ApplyPending(r.state);

    // Virtual buttons: pressed when it went from released to held (or was tapped within the
    // frame); held state tracks the devices even through ResetInputAxes, so a key kept down
    // across a reset gives no second press.
    for (size_t i = 0; i < r.config.buttons.size(); ++i) {
        const VirtualButtonConfig& c = r.config.buttons[i];
        VirtualButtonState& b = r.buttons[i];
        bool held = AnyKeyHeld(r.state, c.keys) || AnyButtonHeld(r.state, c.controllerButtons);
        if (c.controllerAxis >= 0) {
            // The direction selects which side of the axis counts: with direction -1 and threshold
            // 0.5, a reading of -0.7 becomes 0.7 and is held.
            held = held || r.state.ControllerAxis(c.controllerAxis) * c.axisDirection > c.axisThreshold;
        }
        const bool tapped = AnyKeyDown(r.state, c.keys) || AnyButtonDown(r.state, c.controllerButtons);
        // Both edges need the previous `held`, so it is overwritten last. A key pressed and
        // released within one frame has `held` false and `tapped` true, which sets `down` and `up`
        // together. Tapping a second key while the first stays down sets neither.
        b.down = !b.held && (held || tapped);
        b.up = !held && (b.held || tapped);
        b.held = held;
    }
}

void Input::EndOfFrame() {
    R().state.EndFrame();
    for (VirtualButtonState& b : R().buttons) {
        b.down = false;
        b.up = false;
    }
    R().resetThisFrame = false;
}

// Returns device and button state to idle but keeps the configuration, the backend and the list of
// names already reported.
void Input::Reset() {
    Runtime& r = R();
    r.state.Clear();
    for (VirtualButtonState& b : r.buttons) b = VirtualButtonState{};
    r.resetThisFrame = false;
    r.mouseAsTouch = true;
}

// The pointer is stored, not owned: the backend must outlive its use here, or be replaced with
// null first. With null, polling goes on without new device changes.
void Input::SetBackend(InputBackend* backend) { R().backend = backend; }
InputBackend* Input::backend() { return R().backend; }

void Input::SetConfig(InputConfig config) {
    Runtime& r = R();
    r.config = std::move(config);
    // Keeps the vector in step with the new configuration. It also forgets what was held, so a key
    // kept down across the change counts as a new press at the next poll.
    r.buttons.assign(r.config.buttons.size(), VirtualButtonState{});
    // Cleared because names have to be judged afresh against the new configuration.
    r.unknown = UnknownNames{};
}

const InputConfig& Input::config() { return R().config; }

bool Input::LoadConfig(const std::string& path) {
    // Loaded into a local, so a failed load leaves the active controls and held buttons untouched.
    InputConfig config;
    std::string error;
    if (!InputConfig::Load(path, config, error)) {
        Log::Error("Input: {}; keeping the current controls", error);
        return false;
    }
    SetConfig(std::move(config));
    return true;
}

const InputState& Input::state() { return R().state; }

} // namespace engine
