#pragma once
// Names of files, fields and keys, and how they appear in SQL.

#include <string>
#include <string_view>

namespace rt {

// Letters, digits and underscores, starting with a letter.
bool isIdentifier(std::string_view name);
// Equal without regard to ASCII case.
bool sameName(std::string_view a, std::string_view b);
std::string upperAscii(std::string_view s);
// The name as an SQL identifier in double quotes. Names reach SQL only from
// declarations (or checked with isIdentifier), never from input.
std::string quoted(std::string_view name);

}  // namespace rt
