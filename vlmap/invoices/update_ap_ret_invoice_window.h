#pragma once
// The window of UpdateAPRetInvoice, "Retention Payment Invoice Entry": the
// job, cost code and subcontractor, the invoice header, seven tabs (the
// contract and the amount to pay, the release lines, backcharges, discount,
// insurance, attachments, notes), the totals and the wizard's buttons.

#include "runtime/window/decl.h"

namespace vlmap {

const rt::WindowDecl& UpdateAPRetInvoiceWindow();

}  // namespace vlmap
