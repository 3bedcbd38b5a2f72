#pragma once
// Which layout and image files may be opened: only those inside given
// folders. A name may use "\" or "/"; it is checked after the platform's path
// mapping, with "." and ".." taken out and symbolic links followed, so no
// name reaches a file outside those folders.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kits::formmaker {

// The file `name` leads to, wherever it lies: mapped, "." and ".." taken out
// and links followed; a relative name is taken from `base` (the first folder
// when `base` is empty). Nothing for a blank name, a name the platform cannot
// map, or none to take a relative name from.
std::optional<std::string> formFilePath(std::string_view name, const std::vector<std::string>& folders,
                                        std::string_view base = {});

// The file `name` stands for when it lies inside one of `folders`, found as
// formFilePath finds it.
std::optional<std::string> fileInside(std::string_view name, const std::vector<std::string>& folders,
                                      std::string_view base = {});

}  // namespace kits::formmaker
