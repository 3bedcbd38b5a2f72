#pragma once
// Windows-1252 characters, for the text of page files and the texts the
// module hands over in a code page.

#include <cstdint>

namespace kits::pdf {

// The character of a Windows-1252 byte; 0 for the five bytes it leaves unassigned.
char32_t windows1252Char(std::uint8_t byte);

}  // namespace kits::pdf
