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

// The file `name` stands for when it lies inside one of `folders`; a relative
// name is taken from `base` (the first folder when `base` is empty).
std::optional<std::string> fileInside(std::string_view name, const std::vector<std::string>& folders,
                                      std::string_view base = {});

}  // namespace kits::formmaker
