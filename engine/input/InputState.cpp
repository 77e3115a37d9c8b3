/*
 * Turns a stream of device changes into per-frame state for keys, controllers, mouse and touches.
 * InputChangeQueue holds the changes and folds repeated readings of one source together; Apply
 * then updates held state and records presses and releases as separate one-frame flags. A frame
 * needs BeginFrame first, to age touches and clear the scroll, then Apply for its changes, then
 * the game's reads, then EndFrame to clear the flags. Touches live in two parallel arrays, the
 * public touch and its bookkeeping slot, ordered oldest first.
 */
#include "engine/input/InputState.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Tells whether b makes a pending a obsolete. That holds for absolute readings such as a stick or
// pointer position; presses, touch begins and ends and scroll steps reach default because each one
// counts.
bool SameAxisTarget(const InputChange& a, const InputChange& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
    case InputChangeType::ControllerAxis:
        return a.controller == b.controller && a.code == b.code;
    case InputChangeType::VirtualAxis:
        return std::strncmp(a.text, b.text, kAxisNameLength) == 0;
    case InputChangeType::TouchMove:
        return a.source == b.source;
    case InputChangeType::MouseMove:
        return true;
    default:
        return false;
    }
}

// Device values into -1..1; NaN reads as centred.
float ClampUnit(float v) {
    if (std::isnan(v)) return 0.0f;
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

void CopyName(char* out, int capacity, const char* text) {
    std::strncpy(out, text, static_cast<size_t>(capacity) - 1);
    out[capacity - 1] = '\0';
}

} // namespace

bool InputChangeQueue::Push(const InputChange& change) {
    // Merges only with the newest entry, so order around other changes holds: axis 0.2 then 0.5
    // leaves one entry, but a button press between them leaves three. Testing this before capacity
    // lets a full queue still take such an update.
    if (_count > 0 && SameAxisTarget(_changes[_count - 1], change)) {
        _changes[_count - 1] = change;
        return true;
    }
    if (_count >= kCapacity) return false;
    _changes[_count++] = change;
    return true;
}

InputState::InputState() { Clear(); }

void InputState::Clear() {
    std::memset(_keyHeld, 0, sizeof(_keyHeld));
    std::memset(_keyDown, 0, sizeof(_keyDown));
    std::memset(_keyUp, 0, sizeof(_keyUp));
    for (ControllerState& c : _controllers) c = ControllerState{};
    _controllerSlotCount = 0;
    _touchCount = 0;
    _scriptedAxisCount = 0;
    multiTouchEnabled = true;
    _mousePresent = false;
    _mousePosition = Vector2{0.0f, 0.0f};
    _mouseScroll = Vector2{0.0f, 0.0f};
}

// Call it before the frame's changes are applied; run later, it would wipe the new scroll and turn
// a fresh Began into Stationary.
void InputState::BeginFrame() {
    _mouseScroll = Vector2{0.0f, 0.0f};
    for (int i = 0; i < _touchCount;) {
        Touch& t = _touches[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Removal moves the next touch into index i, so i isn't advanced here.
            RemoveTouch(i);
            continue;
        }
        TouchSlot& slot = _touchSlots[i];
        t.deltaPosition = Vector2{0.0f, 0.0f};
        // Delivers an end or cancel held back by ApplyTouch: a tap that begins and ends within one
        // frame reads Began in that frame, Ended in the next, and is removed in the one after.
        if (slot.cancelPending) t.phase = TouchPhase::Canceled;
        else if (slot.endPending) t.phase = TouchPhase::Ended;
        else t.phase = TouchPhase::Stationary;
        slot.endPending = false;
        slot.cancelPending = false;
        ++i;
    }
}

void InputState::EndFrame() {
    std::memset(_keyDown, 0, sizeof(_keyDown));
    std::memset(_keyUp, 0, sizeof(_keyUp));
    for (ControllerState& c : _controllers) {
        std::memset(c.down, 0, sizeof(c.down));
        std::memset(c.up, 0, sizeof(c.up));
    }
}

void InputState::Apply(const InputChange& change) {
    const bool validSlot = change.controller >= 0 && change.controller < kMaxControllers;
    const bool validButton = change.code >= 0 && change.code < kJoystickButtonCount;
    switch (change.type) {
    case InputChangeType::KeyDown: {
        KeyCode key = static_cast<KeyCode>(change.code);
        if (!ValidKey(key)) return;
        // Only a change from released to held sets the down flag, so a repeated KeyDown adds none.
        // A press and release in one frame leaves both down and up set with held false.
        if (!_keyHeld[Index(key)]) _keyDown[Index(key)] = true;
        _keyHeld[Index(key)] = true;
        return;
    }
    case InputChangeType::KeyUp: {
        KeyCode key = static_cast<KeyCode>(change.code);
        if (!ValidKey(key)) return;
        if (_keyHeld[Index(key)]) _keyUp[Index(key)] = true;
        _keyHeld[Index(key)] = false;
        return;
    }
    case InputChangeType::ButtonDown: {
        if (!validSlot || !validButton) return;
        ControllerState& c = _controllers[change.controller];
        if (!c.held[change.code]) c.down[change.code] = true;
        c.held[change.code] = true;
        // One past the highest slot used so far; the button and axis queries stop there. A
        // disconnect doesn't lower it, so the releases it causes still reach ButtonUp.
        if (change.controller >= _controllerSlotCount) _controllerSlotCount = change.controller + 1;
        return;
    }
    case InputChangeType::ButtonUp: {
        if (!validSlot || !validButton) return;
        ControllerState& c = _controllers[change.controller];
        if (c.held[change.code]) c.up[change.code] = true;
        c.held[change.code] = false;
        return;
    }
    case InputChangeType::ControllerAxis: {
        if (!validSlot || change.code < 0 || change.code >= kControllerAxisCount) return;
        _controllers[change.controller].axes[change.code] = ClampUnit(change.value);
        if (change.controller >= _controllerSlotCount) _controllerSlotCount = change.controller + 1;
        return;
    }
    case InputChangeType::VirtualAxis: {
        const float v = ClampUnit(change.value);
        for (int i = 0; i < _scriptedAxisCount; ++i) {
            if (std::strncmp(_scriptedAxes[i].name, change.text, kAxisNameLength) == 0) {
                _scriptedAxes[i].value = v;
                return;
            }
        }
        if (_scriptedAxisCount >= kMaxScriptedAxes) return;
        ScriptedAxisValue& slot = _scriptedAxes[_scriptedAxisCount++];
        CopyName(slot.name, kAxisNameLength, change.text);
        slot.value = v;
        return;
    }
    case InputChangeType::ControllerConnected: {
        if (!validSlot) return;
        ControllerState& c = _controllers[change.controller];
        c.connected = true;
        CopyName(c.name, kControllerNameLength, change.text);
        if (change.controller >= _controllerSlotCount) _controllerSlotCount = change.controller + 1;
        return;
    }
    case InputChangeType::ControllerDisconnected: {
        if (!validSlot) return;
        ControllerState& c = _controllers[change.controller];
        // Records a release for each held button, and the axes are centred below; otherwise the
        // last input of an unplugged controller would stay stuck.
        ReleaseControllerButtons(c);
        c.connected = false;
        c.name[0] = '\0';
        for (float& a : c.axes) a = 0.0f;
        return;
    }
    case InputChangeType::TouchBegin:
    case InputChangeType::TouchMove:
    case InputChangeType::TouchEnd:
    case InputChangeType::TouchCancel:
        ApplyTouch(change);
        return;
    case InputChangeType::MouseMove:
        if (std::isnan(change.x) || std::isnan(change.y)) return;
        _mousePresent = true;
        _mousePosition = Vector2{change.x, change.y};
        return;
    case InputChangeType::MouseScroll:
        if (std::isnan(change.x) || std::isnan(change.y)) return;
        // Steps add up within a frame, so two of 1 read as 2; a NaN let in would spoil the sum
        // until BeginFrame.
        _mouseScroll = Vector2{_mouseScroll.x + change.x, _mouseScroll.y + change.y};
        return;
    }
}

void InputState::ReleaseControllerButtons(ControllerState& c) {
    for (int b = 0; b < kJoystickButtonCount; ++b) {
        if (c.held[b]) c.up[b] = true;
        c.held[b] = false;
    }
}

// The newest touch of a source: a finger lifted and put down again within one frame has
// two entries, the old one ending and the new one beginning.
int InputState::FindTouch(int64_t source) const {
    for (int i = _touchCount - 1; i >= 0; --i) {
        if (_touchSlots[i].source == source) return i;
    }
    return -1;
}

// Live means still open to changes: a touch with a pending end still shows Began but must not
// accept more moves.
bool InputState::TouchIsLive(int index) const {
    const TouchPhase p = _touches[index].phase;
    return p != TouchPhase::Ended && p != TouchPhase::Canceled && !_touchSlots[index].endPending &&
           !_touchSlots[index].cancelPending;
}

// Counts ended touches as well until BeginFrame removes them, so a finger landing while touch 0
// reads Ended gets id 1.
bool InputState::FingerIdInUse(int fingerId) const {
    for (int i = 0; i < _touchCount; ++i) {
        if (_touches[i].fingerId == fingerId) return true;
    }
    return false;
}

// Shifts both arrays together so touch and slot stay paired, and keeps the order, which FindTouch
// needs to meet the newest entry first.
void InputState::RemoveTouch(int index) {
    for (int i = index + 1; i < _touchCount; ++i) {
        _touches[i - 1] = _touches[i];
        _touchSlots[i - 1] = _touchSlots[i];
    }
    --_touchCount;
}

void InputState::ApplyTouch(const InputChange& change) {
    const Vector2 position{change.x, change.y};
    const int index = FindTouch(change.source);
    InputChangeType type = change.type;
    // A second begin for a finger already down is only a move.
    if (type == InputChangeType::TouchBegin && index >= 0 && TouchIsLive(index)) type = InputChangeType::TouchMove;
    if (type == InputChangeType::TouchBegin) {
        int live = 0;
        for (int i = 0; i < _touchCount; ++i) {
            if (TouchIsLive(i)) ++live;
        }
        // Only live touches count against the single-finger limit, so a new finger may land in the
        // frame the old one lifts; the array limit counts them all. A refused begin adds no entry,
        // and that finger's later changes are dropped below.
        if (_touchCount >= kMaxTouches || (!multiTouchEnabled && live > 0)) return;
        // The smallest fingerId not in use, like the platforms do.
        int fingerId = 0;
        while (FingerIdInUse(fingerId)) ++fingerId;
        Touch& t = _touches[_touchCount];
        t.fingerId = fingerId;
        t.position = position;
        t.deltaPosition = Vector2{0.0f, 0.0f};
        t.phase = TouchPhase::Began;
        _touchSlots[_touchCount] = TouchSlot{change.source, false, false};
        ++_touchCount;
        return;
    }
    if (index < 0 || !TouchIsLive(index)) return;  // a finger never seen to begin, or ignored
    Touch& t = _touches[index];
    TouchSlot& slot = _touchSlots[index];
    // Adds to the frame's travel rather than replacing it: from x 10, moves to 15 and 22 give 5 +
    // 7 = 12.
    t.deltaPosition = Vector2{t.deltaPosition.x + position.x - t.position.x,
                              t.deltaPosition.y + position.y - t.position.y};
    t.position = position;
    const bool beganThisFrame = t.phase == TouchPhase::Began;
    switch (type) {
    case InputChangeType::TouchMove:
        if (!beganThisFrame) t.phase = TouchPhase::Moved;
        break;
    case InputChangeType::TouchEnd:
        // Ending now would overwrite Began before the game could read it, so the end waits for
        // BeginFrame.
        if (beganThisFrame) slot.endPending = true;
        else t.phase = TouchPhase::Ended;
        break;
    case InputChangeType::TouchCancel:
        if (beganThisFrame) slot.cancelPending = true;
        else t.phase = TouchPhase::Canceled;
        break;
    default:
        break;
    }
}

bool InputState::ButtonHeld(int button) const {
    if (button < 0 || button >= kJoystickButtonCount) return false;
    for (int s = 0; s < _controllerSlotCount; ++s) {
        if (_controllers[s].held[button]) return true;
    }
    return false;
}

bool InputState::ButtonDown(int button) const {
    if (button < 0 || button >= kJoystickButtonCount) return false;
    for (int s = 0; s < _controllerSlotCount; ++s) {
        if (_controllers[s].down[button]) return true;
    }
    return false;
}

bool InputState::ButtonUp(int button) const {
    if (button < 0 || button >= kJoystickButtonCount) return false;
    for (int s = 0; s < _controllerSlotCount; ++s) {
        if (_controllers[s].up[button]) return true;
    }
    return false;
}

float InputState::ControllerAxis(int axis) const {
    if (axis < 0 || axis >= kControllerAxisCount) return 0.0f;
    float best = 0.0f;
    for (int s = 0; s < _controllerSlotCount; ++s) {
        const float v = _controllers[s].axes[axis];
        // Magnitude decides and the sign is kept: 0.3 and -0.8 give -0.8. The strict test lets the
        // lower slot win a tie.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// True even for a scripted value of 0, so the caller can tell that from a name never set; on
// false, value is left untouched.
bool InputState::ScriptedAxis(std::string_view name, float& value) const {
    for (int i = 0; i < _scriptedAxisCount; ++i) {
        if (name == _scriptedAxes[i].name) {
            value = _scriptedAxes[i].value;
            return true;
        }
    }
    return false;
}

} // namespace engine
