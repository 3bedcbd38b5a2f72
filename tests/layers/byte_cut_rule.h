#pragma once
// Texts are cut by characters, never by bytes. A byte cut splits a
// character of an accented or CJK text and leaves a lone byte in a stored
// field, a page or an export. The rule, read from the sources of the module
// and the suite (vlmap, platform/suite):
//
//  - a cut whose count is a width is a byte cut of a text, unless the piece
//    is only compared (`== "%File"`) or the text is digits only (its name
//    says so: `digits`, `DigitsOf(...)`, `std::to_string(n)`). The cuts:
//    `.substr(from, count)` and `->substr(from, count)`, `.erase(count)`,
//    `std::string(text, from, count)` and `std::string(_view)(p.data(),
//    count)`;
//  - `.str().substr(` cuts a stored field's text by bytes, whatever the count;
//  - `.resize(width, ' ')` pads a text to a width in bytes.
//
// A width is a count fixed in the code (a number, a kConstant, a field's
// length LEN(), a Text's `::width`), a `.length` or `.width` member, a
// number handed in (a parameter of the function or lambda, a template
// argument), a constant local set from a width (`const std::size_t n =
// JOBIDLEN();`), or `std::min` of anything with one of those. A count
// found in the text (`text.find(':')`, `end - start`, a place that moves
// on) is not a width.
//
// A line whose comment says "ASCII" or "by bytes" cuts a text that is plain
// ASCII by construction (a postal code, the digits of a date) or is meant
// to be read byte by byte.
//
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
