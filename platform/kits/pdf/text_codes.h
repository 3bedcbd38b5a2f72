#pragma once
// Windows-1252 characters and UTF-8 output, for the text of page files and
// the texts the module hands over in a code page.

#include <cstdint>
#include <string>

namespace kits::pdf {

// The character of a Windows-1252 byte; 0 for the five bytes it leaves unassigned.
char32_t windows1252Char(std::uint8_t byte);
void appendUtf8(std::string& out, char32_t c);

}  // namespace kits::pdf
