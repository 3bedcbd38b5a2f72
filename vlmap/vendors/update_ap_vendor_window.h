#pragma once
// The vendor form's window structure.

#include "runtime/window/decl.h"

namespace vlmap {

const rt::WindowDecl& UpdateAPVendorWindow();

}  // namespace vlmap
