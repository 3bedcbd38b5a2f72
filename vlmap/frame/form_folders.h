#pragma once
// Where user-designed layouts and the images they show may be opened from:
// only inside the allowed folders, the setting "Form Folders" of Velmora.ini
// (section "Brintell Velmora"; folders separated by ";"), by default the
// company's "Forms" folder. A name may use "\" or "/"; it is checked after
// the platform's path mapping, with "." and ".." taken out and symbolic links
// followed, so no name reaches a file outside those folders.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlmap {

// The allowed folders, as full paths.
std::vector<std::string> allowedFormFolders();

// The file `name` stands for, when it lies inside an allowed folder; a
// relative name is taken from the first allowed folder.
std::optional<std::string> allowedFormFile(std::string_view name);

}  // namespace vlmap
