#pragma once
// Reading text held in a code page. The runtime's own text is UTF-8, so code
// page 0 (the system's code page) reads as UTF-8 here; 65001 is UTF-8 by
// name and 1252 is Windows-1252. Other code pages are not read.

#include <optional>
#include <string>
#include <string_view>

namespace vlmap {

// The text as characters, or nothing when it is not valid in the code page
// (a broken UTF-8 sequence, one of the five unassigned Windows-1252 bytes)
// or the code page is unknown.
std::optional<std::u32string> DecodeCodePage(std::string_view text, int codePage);
// The text in UTF-8, with the same failures.
std::optional<std::string> ToUtf8(std::string_view text, int codePage);

}  // namespace vlmap
