#pragma once
// The window of UpdateAPSubInvoice, "Subcontract Invoice Entry": the
// subcontract and its subcontractor, the invoice header, six tabs (billing
// grid, backcharges, discount, insurance, attachments, notes), the totals
// and the wizard's buttons.

#include "runtime/window/decl.h"

namespace vlmap {

const rt::WindowDecl& UpdateAPSubInvoiceWindow();

}  // namespace vlmap
