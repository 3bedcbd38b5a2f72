#pragma once
// The window of UpdateAPInv, "Trade Invoice Entry": the vendor, the invoice
// header, five tabs (purchase-order lines, line items, discounts,
// attachments, notes), the totals and the wizard's buttons.

#include "runtime/window/decl.h"

namespace vlmap {

const rt::WindowDecl& UpdateAPInvWindow();

}  // namespace vlmap
