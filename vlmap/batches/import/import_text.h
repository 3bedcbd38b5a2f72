#pragma once
// The text of an import file as UTF-8. Files come from other programs: a
// spreadsheet or an older accounting program writes the Windows code page
// (Windows-1252, of which Latin-1's letters are part), an editor may write
// UTF-16 with its byte-order mark, and the export writes UTF-8. What is
// stored is always whole UTF-8, so a file that is none of these is refused
// whole rather than read with characters made up.

#include <cstdint>
#include <string>
#include <string_view>

namespace vlmap::batchio {

struct ImportText {
    enum class Read : uint8_t {
        Whole,     // `text` holds the file's text
        NotText,   // UTF-16 cut short or with a broken surrogate pair, a NUL
                   // (UTF-16 without its mark, or not text at all), or a byte
                   // the code page leaves unassigned
        StrayByte  // UTF-8 (by its characters or its mark) with a byte that is not
    };
    Read read = Read::Whole;
    std::string text{};
    uint32_t line = 0;  // StrayByte: the line, from 1, of the first byte that is not UTF-8
};

// The file's text in UTF-8: UTF-16 by its byte-order mark (little- or
// big-endian), UTF-8 with or without its mark, else Windows-1252. A file
// that holds a UTF-8 character of more than one byte is UTF-8: read as the
// code page for the sake of one byte that is not, each of its characters
// would come in as two or three letters, so such a file is refused, naming
// that byte's line. A file with no such character is read as the code page.
ImportText ImportFileText(std::string_view bytes);

}  // namespace vlmap::batchio
