#pragma once
// Text in the Windows-1252 code page, as page files carry it beside UTF-8.

#include <string>
#include <string_view>

namespace rt {

// One byte per character of `utf8`; a character the code page lacks (or a
// byte that is not UTF-8) becomes '?'. `exact` tells whether every
// character came through.
std::string toWindows1252(std::string_view utf8, bool& exact);

// The UTF-8 text of Windows-1252 bytes. The five bytes the code page leaves
// undefined read as the control characters of the same number.
std::string fromWindows1252(std::string_view bytes);

}  // namespace rt
