#pragma once
// The checks behind OK of the subcontract invoice form, on the APINVB,
// APBATCH and SYSTEMS buffers (the files open), in their fixed order: the
// job (present, on file), the invoice number (asked for when the company
// wants one), the cost code (present, budgeted on the job), an amount, the
// printed check's reminder or the prepaid question, the maximum invoice
// amount and overbilling. Nothing is written while a check refuses, except
// the "Don't Ask" answers, which turn the company's or the batch's question
// off at once.

#include "vlmap/invoices/invoice_save.h"

namespace vlmap {

struct SubInvoiceFigures;

SaveStop CheckSubInvoiceForSave(const SubInvoiceFigures& figures);

}  // namespace vlmap
