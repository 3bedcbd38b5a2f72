#pragma once
// Settings files in the Windows INI layout: "[section]" lines followed by
// "key=value" lines; lines starting with ";" are comments.
//
// Section and key names match without regard to case, and blanks around
// names and values do not count. LF, CR LF and a bare CR each end a line;
// a file that is written gets one kind throughout (CR LF when it had any,
// else LF). File names go through the file services'
// name mapping (runtime/files.h); failures throw rt::FileError.

#include <string>
#include <string_view>

namespace rt {

// The value of `key` in `section` of `file`; `fallback` when the file, the
// section or the key is missing. A key that is present but empty gives "".
std::string getIni(std::string_view section, std::string_view key, std::string_view fallback,
                   std::string_view file);

// Sets `key` in `section` of `file` to `value`, creating the file and the
// section when they are missing. Every other line stays as it was. Writers in
// other threads and processes take turns, and the file is replaced whole, so
// readers never see it half written. Refuses names and values that would
// break the layout (line breaks, "=" in a key, "]" in a section, empty names).
void putIni(std::string_view section, std::string_view key, std::string_view value, std::string_view file);

}  // namespace rt
