// KeyCode: the keyboard keys the engine reports, by position on a US layout
// (the SDL back end maps scancodes, so "A" is the key left of "S" on any layout).
//
//   KeyCode KeyCodeFromName(std::string_view name)  "Space" -> KeyCode::Space, None if unknown
//   const char* KeyCodeName(KeyCode key)             KeyCode::Space -> "Space"
//
// Names are the enumerator names below ("A", "Alpha0", "UpArrow", "LeftControl", "F11" ...);
// they are what content/input.json uses.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class KeyCode : int16_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftControl, RightControl, LeftShift, RightShift, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, LeftBracket, RightBracket, BackQuote,
    Count
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);

} // namespace engine
