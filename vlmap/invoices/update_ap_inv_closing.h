#pragma once
// What the trade invoice form undoes when it closes without saving: a
// cancelled change puts the invoice's lines back as they were when the form
// opened; a cancelled new invoice leaves nothing behind (its reconciliation
// of a purchase order, its lines with their payment shares, its payment
// rows, attachments with their stored copies and notes), so its number can
// be given out again.

#include <cstdint>
#include <vector>

#include "suite/data/invoice_files.h"

namespace vlmap {

// The invoice's lines as they stand, field by field.
std::vector<APDETBRecord> CopyInvoiceLines(uint32_t invoice);

// Lines added since the copy are deleted, lines deleted are inserted again
// under their old numbers, lines changed are written back from the copy.
// APDETB must be open; a failed write is told and the rest goes on.
void RestoreInvoiceLines(uint32_t invoice, const std::vector<APDETBRecord>& copy);

// The purchase order's lines no longer reconciled with the invoice: the
// reconciliation rows go and the lines' working fields become 0, in one
// transaction over PODETAIL and POREC when it can be had within 5 seconds.
void UndoInvoiceReconciliation(uint32_t invoice, uint32_t purchaseOrder);

// Everything that hangs on a new invoice that was never saved, and its row
// if one was written. The files of the invoice must be open.
void RemoveUnsavedInvoice(uint32_t invoice);

}  // namespace vlmap
