#pragma once
// Page files for the PDF writer: installed as a report's page-file namer, so
// that every page stays on disk in the temporary folder.

#include <string>

namespace vlmap {

// A new, empty page file in the runtime's temporary folder: "\", the last four
// of the clock's eight digits, the page number in four digits, ".wmf". The
// file is created exclusively, so runs on other threads or in other
// processes never get the same file even in the same hundredth of a second:
// a name already taken gets "-2", "-3"... before ".wmf".
std::string MakeTempMetafileName(int pageNumber);

}  // namespace vlmap
