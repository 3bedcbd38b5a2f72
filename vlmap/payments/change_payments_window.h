#pragma once
// The window of ChangePayments, "Update Pending Payments".

#include "runtime/window/decl.h"

namespace vlmap {

const rt::WindowDecl& ChangePaymentsWindow();

}  // namespace vlmap
