#pragma once
// Starting a form-maker report on a layout file, as the check print driver and
// the lien-release print window do.

#include <string_view>

namespace vlmap::formmaker {

// Runs `report` on the layout `path` (up to 250 characters, "\" or "/"
// between its parts). A missing file is told ("FormMaker filename: <path>
// does not exist.") and the report is not run. Otherwise the path is split at
// its last separator: FRB::REPORTSEARCHPATH gets the part up to and with it
// (nothing when there is none), FRB::REPORTFILENAME the rest, the edit action
// is set to run and the report called. A folder part longer than 128
// characters or a name longer than 80 is refused with a message rather than
// cut, since a cut name could open another layout. False when the report was
// not run.
bool startFormMaker(std::string_view path, void (*report)());

}  // namespace vlmap::formmaker
