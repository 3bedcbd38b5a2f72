#pragma once
// A popup menu item may show an icon: after its "~" and "+" marks, the icon
// file in brackets, "[~preview.ico]&Preview the Report to Screen".
// popupItems leaves the mark out of the item's text; popupIcons reads it.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The icon file of each entry of popupItems(items), in its order; "" for an
// entry without one and for a separator.
std::vector<std::string> popupIcons(std::string_view items);

}  // namespace rt
