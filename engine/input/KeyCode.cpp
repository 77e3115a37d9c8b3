/*
 * Translates between key codes and text names through one table indexed by the code's value, so
 * both directions share the same spelling.
 */
#include "engine/input/KeyCode.h"

namespace engine {

namespace {

// Indexed by KeyCode; keep in the enumeration's order.
constexpr const char* kKeyNames[kKeyCodeCount] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftControl", "RightControl", "LeftShift", "RightShift", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash", "Backslash", "Semicolon", "Quote", "LeftBracket",
    "RightBracket", "BackQuote",
};

// Too few names would leave null pointers at the end of the table, which this catches; swapped
// names still compile.
static_assert(kKeyNames[kKeyCodeCount - 1] != nullptr, "a key without a name");

} // namespace

// Exact, case-sensitive scan; starting at 1 leaves "None" to the fallback below.
KeyCode KeyCodeFromName(std::string_view name) {
    for (int i = 1; i < kKeyCodeCount; ++i) {
        if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

// KeyCode::Count and values cast from outside the enumeration give "None" instead of reading past
// the table.
const char* KeyCodeName(KeyCode key) {
    int index = static_cast<int>(key);
    if (index < 0 || index >= kKeyCodeCount) return "None";
    return kKeyNames[index];
}

} // namespace engine
