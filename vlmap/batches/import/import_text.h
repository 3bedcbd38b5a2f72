#pragma once
// The text of an import file as UTF-8. Files come from other programs: a
// spreadsheet or an older accounting program writes the Windows code page
// (Windows-1252, of which Latin-1's letters are part), an editor may write
// UTF-16 with its byte-order mark, and the export writes UTF-8. What is
// stored is always whole UTF-8, so a file that is none of these is refused
// whole rather than read with characters made up.

#include <optional>
#include <string>
#include <string_view>

namespace vlmap::batchio {

// The file's text in UTF-8: UTF-16 by its byte-order mark (little- or
// big-endian), UTF-8 with or without its mark, else Windows-1252. Nothing
// when the bytes are none of them: UTF-16 cut short or with a broken
// surrogate pair, a UTF-8 mark before bytes that are not UTF-8, a NUL
// (UTF-16 without its mark, or not text at all), or a byte the code page
// leaves unassigned.
std::optional<std::string> ImportFileText(std::string_view bytes);

}  // namespace vlmap::batchio
