#pragma once
// The window of UpdateAPPaySelect, "Selecting an Invoice for Payment".

#include "runtime/window/decl.h"

namespace vlmap {

const rt::WindowDecl& UpdateAPPaySelectWindow();

}  // namespace vlmap
