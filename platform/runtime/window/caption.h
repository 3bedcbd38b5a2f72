#pragma once
// A control's caption as it shows.

#include <string>
#include <string_view>

namespace rt {

// A caption without its "&" access marks ("&&" shows one "&").
std::string shownCaption(std::string_view text);

}  // namespace rt
