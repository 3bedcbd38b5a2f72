#pragma once
// Starting a form-maker report on a layout file, as the check print driver and
// the lien-release print window do.

#include <optional>
#include <string>
#include <string_view>

namespace vlmap::formmaker {

// Why the layout `path` may not be run, as startFormMaker tells it below;
// nothing when it may. `missing` says the file is not there (or the path
// names a folder), which is told as information rather than a refusal.
struct LayoutFault {
    std::string text;
    bool missing = false;
};
std::optional<LayoutFault> layoutFault(std::string_view path);

// Runs `report` on the layout `path` (up to 250 characters, "\" or "/"
// between its parts). The path is split at its last separator:
// FRB::REPORTSEARCHPATH gets the part up to and with it (nothing when there
// is none), FRB::REPORTFILENAME the rest; the edit action is set to run and
// the report called. A bare name is taken from the first allowed form folder,
// as the report takes it. Refused with a message, the report not called:
//   - a missing file, or a path ending in a separator: "FormMaker filename:
//     <path> does not exist.";
//   - a file outside the allowed form folders (frame/form_folders.h), the
//     same rule the report's own loading applies;
//   - a folder part longer than 128 characters, a name longer than 80 or a
//     whole path longer than 144, rather than cut, since a cut name could
//     open another layout.
// False when the report was not run.
bool startFormMaker(std::string_view path, void (*report)());

}  // namespace vlmap::formmaker
