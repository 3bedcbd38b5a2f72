#pragma once
// The values the batch browse sets for the invoice forms it opens.
//
// Hand-overs from the browse to the form it opens next (the type asked for,
// the type offered first, the batch marked in use for the form, whether a
// new trade invoice reconciles a purchase order) belong to the thread that
// runs them: two users entering invoices on two threads never open each
// other's form type or free each other's batch.
//
// What the forms remember from one invoice to the next is kept once for the
// module and read and written whole under a lock.

#include <cstdint>

#include "runtime/date.h"
#include "runtime/text.h"
#include "suite/data/shared_value.h"

namespace vlmap {

// ---- Per thread: the browse's hand-overs -------------------------------------

// "T" trade, "S" subcontract, "R" retention payment: the form Run(2) opens.
extern thread_local rt::Text<1> InvoiceEntryType;
// The highlighted batch's default type, focused by SelectTradeSub.
extern thread_local rt::Text<1> PreselectedInvoiceType;
// The batch the browse marked in use before an invoice form; 0 none.
extern thread_local uint16_t EntryBatchID;
// A new trade invoice reconciles a purchase order.
extern thread_local uint8_t POReconcileMode;

// ---- Module-wide: copied from the batch, remembered between invoices ---------

// Copied from the batch when entry starts: remember the job of the last
// invoice saved.
extern suite::Shared<uint8_t> RememberJobID;
// The retention form's remembered job.
extern suite::Shared<rt::Text<10>> RememberedSubJobID;
// What the next invoice of the invoice forms starts from.
extern suite::Shared<rt::Date> RememberedInvoiceDate;
extern suite::Shared<uint8_t> RememberedPrePaid;
extern suite::Shared<uint8_t> RememberPayType;
extern suite::Shared<rt::Text<10>> RememberedTradeJobID;
extern suite::Shared<rt::Text<50>> RememberedTradeJobName;

}  // namespace vlmap
