#pragma once
// The Windows-1252 code page: its characters, and text between it and UTF-8.

#include <string>
#include <string_view>

namespace rt {

// The character of a Windows-1252 byte; U+FFFD for the five bytes the code
// page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D).
char32_t windows1252Char(unsigned char byte) noexcept;

// One byte per character of `utf8`; a character the code page lacks (or a
// byte that is not UTF-8) becomes `fallback`. `exact` tells whether every
// character came through.
std::string toWindows1252(std::string_view utf8, bool& exact, char fallback = '?');

// The UTF-8 text of Windows-1252 bytes; an unassigned byte reads as U+FFFD.
std::string fromWindows1252(std::string_view bytes);

}  // namespace rt
