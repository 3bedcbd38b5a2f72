#pragma once
// The values the batch browse sets for the invoice forms it opens: one of
// each for the whole module, read and written whole under a lock, so every
// thread of the host sees the same.

#include <cstdint>

#include "runtime/text.h"
#include "suite/data/shared_value.h"

namespace vlmap {

// "T" trade, "S" subcontract, "R" retention payment: the form Run(2) opens.
extern suite::Shared<rt::Text<1>> InvoiceEntryType;
// The highlighted batch's default type, focused by SelectTradeSub.
extern suite::Shared<rt::Text<1>> PreselectedInvoiceType;
// The batch the browse marked in use before an invoice form; 0 none.
extern suite::Shared<uint16_t> EntryBatchID;
// Copied from the batch when entry starts: remember the job of the last
// invoice saved.
extern suite::Shared<uint8_t> RememberJobID;
// The subcontract form's remembered job.
extern suite::Shared<rt::Text<10>> RememberedSubJobID;
// A new trade invoice reconciles a purchase order.
extern suite::Shared<uint8_t> POReconcileMode;

}  // namespace vlmap
