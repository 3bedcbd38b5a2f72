#pragma once
// Key codes of keys and mouse buttons.
//
// A key's code is its Windows virtual-key code, plus 256 with Shift, 512 with
// Ctrl and 1024 with Alt. Mouse buttons have codes of their own below 8 and
// take the same modifiers: Shift with the left button is 257, Ctrl with it
// 513.

#include <optional>
#include <string>
#include <string_view>

namespace rt::keys {

inline constexpr int Shift = 256;
inline constexpr int Ctrl = 512;
inline constexpr int Alt = 1024;
inline constexpr int ModifierMask = Shift | Ctrl | Alt;

inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;
inline constexpr int MouseCenter = 3;
inline constexpr int MouseLeft2 = 5;  // a double click with the left button
inline constexpr int MouseRight2 = 6;

inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
inline constexpr int PgUp = 33;
inline constexpr int PgDn = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int F3 = 114;
inline constexpr int F4 = 115;
inline constexpr int F5 = 116;
inline constexpr int F6 = 117;
inline constexpr int F7 = 118;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
inline constexpr int F10 = 121;
inline constexpr int F11 = 122;
inline constexpr int F12 = 123;

// The key without its modifiers, and the modifiers alone.
constexpr int base(int code) { return code & ~ModifierMask; }
constexpr int modifiers(int code) { return code & ModifierMask; }
constexpr bool isMouse(int code) { return base(code) >= MouseLeft && base(code) <= MouseRight2; }

// "Ctrl+F2", "Shift+Tab", "Enter", "A", "Numpad9", "MouseLeft2" or a number
// ("704"); names ignore case. Nothing for a name that is not a key.
std::optional<int> fromName(std::string_view name);
// The name fromName reads back ("Ctrl+Shift+F2"); unnamed keys as numbers.
std::string name(int code);

}  // namespace rt::keys
