#pragma once
// The check lists loaded from the payment rows: the pending payments grouped
// into checks (LoadPaymentQueues) and the pending hand payments
// (LoadHandPayments).
//
// Which payments share a check:
// - A payment of an invoice marked for a check of its own (API:OneCheck), or
//   of a vendor whose invoices are each paid by a check of their own
//   (APV:SeparateChecks), shares its check only with the other payments of
//   that invoice.
// - Every other payment joins the first check of the same vendor, co-payee,
//   remit-to address and pay type that is not such a one-invoice check and
//   meets the options: with "Print Separate Checks by Job" the same job;
//   with the subcontract summary on the stub, a subcontract or retention
//   payment joins only a subcontract or retention check of its job and cost
//   code, and a trade payment only a trade check (of its job when both
//   options are on).
//
// Each check's payments carry its group mark in APIP:Posted (11 upward,
// handed out anew by every load); checks whose total is below zero are set
// aside in NegativeCheckQueue, their payments keeping the mark until the
// next load, which first returns every mark to 0.

#include <cstdint>
#include <vector>

namespace vlmap {

// Fills AvailQueue and NegativeCheckQueue, empties PayQueue and PaidQueue,
// totals AvailQueue in TOTALCHECKAMOUNTS (TOTALCHECKAMOUNTS2 0) and marks
// the payments, inside one transaction over the payment, invoice, remit-to
// and vendor files. A payment whose invoice or vendor is missing is left
// pending and named in one message after the load. When the transaction
// does not start (another user holds the files), the user is told, nothing
// is written, the lists stay as they were and the answer is false; when its
// write fails, the user is told, nothing is marked, the lists are empty and
// the answer is false; a read that fails is told the same way (message 35).
// Marks written that the disk did not confirm stand: the user is told and
// the answer is true.
bool LoadPaymentQueues();

// Fills HandPaymentQueue: one row per checking account, check number, date
// and vendor of the pending hand and card payments, by check number.
void LoadHandPayments();

// Returns to 0 every payment carrying the mark of a check of AvailQueue,
// PayQueue or NegativeCheckQueue, and empties the three lists (the window
// closing). False, with the user told and nothing written, when the
// payment file stays held by another user.
bool ReleaseGroupMarks();

// The marks of a check-run window whose program ended without closing it (a
// crash, a kill) go back to 0, so payment selection may change those
// invoices again: when no running program holds a check-run window of the
// company (its NETUSER row, claimed by the program, names the check run),
// every mark from 11 up is such a one. Payment selection calls it when it
// opens; nothing is said when the payment file is held by another user.
void ReleaseEndedRunsMarks();

// The record numbers of the payments carrying group mark `mark`, in key
// order. The payment buffer holds the last row read.
std::vector<uint32_t> PaymentsMarked(uint32_t mark);

// Tells the user that a write of the check run failed: the store's error
// and the operation (" Saving APInv"), under the title "Check Run Not Saved".
void TellRunWriteFailure(const char* what);

}  // namespace vlmap
