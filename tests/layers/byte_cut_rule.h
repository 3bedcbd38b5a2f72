#pragma once
// Texts are cut by characters, never by bytes. A byte cut splits a
// character of an accented or CJK text and leaves a lone byte in a stored
// field, a page or an export. The rule, read from the sources of the module
// and the suite (vlmap, platform/suite):
//
//  - a `.substr(from, count)` whose count is fixed in the code (a number, a
//    kConstant or a field's length, LEN()) is a byte cut of a text, unless
//    the piece is only compared (`== "%File"`) or the text is digits only
//    (its name says so: `digits`, `DigitsOf(...)`, `std::to_string(n)`);
//  - `.str().substr(` cuts a stored field's text by bytes, whatever the count;
//  - `.resize(n, ' ')` pads a text to a width in bytes.
//
// A line whose comment says "ASCII" or "by bytes" cuts a text that is plain
// ASCII by construction (a postal code, the digits of a date) or is meant
// to be read byte by byte.//
// The runtime's character cuts are rt::cutChars (the first n characters)
// and rt::SUB (n characters from a position).

#include <filesystem>
#include <string>
#include <vector>

namespace layerstest {

// The byte cuts of the .h and .cpp files under `root`'s vlmap and
// platform/suite, one text each: "vlmap/reports/x.cpp:12 .substr(0, 15)".
std::vector<std::string> byteCuts(const std::filesystem::path& root);

}  // namespace layerstest
