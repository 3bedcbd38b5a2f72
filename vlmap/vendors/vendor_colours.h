#pragma once
// Inactive vendors are shown in green, lime when selected, wherever vendors
// are listed.

#include "runtime/window/appearance.h"

namespace vlmap {

inline constexpr rt::Colour kInactiveVendorText = rt::rgb(0, 128, 0);
inline constexpr rt::Colour kInactiveVendorSelectedText = rt::rgb(0, 255, 0);

}  // namespace vlmap
