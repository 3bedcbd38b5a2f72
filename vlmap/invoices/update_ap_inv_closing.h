#pragma once
// The purchase order's lines as a change of the trade invoice form opens
// them, and what the form undoes when it closes without saving: a
// cancelled change puts the invoice's lines back as they were when the form
// opened; a cancelled new invoice leaves nothing behind (its reconciliation
// of a purchase order, its lines with their payment shares, its payment
// rows, attachments with their stored copies and notes), so its number can
// be given out again. (The reconciliation of a purchase order is undone
// by ZapReconciliation.)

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

// The purchase order's lines as the invoice bills them, when a change
// opens: each line's working fields from the invoice's reconciliation row
// of it (a row marked "P" or none: 0), in one transaction over PODETAIL
// when it can be had within 5 seconds.
void LoadInvoiceReconciliation(uint32_t invoice, uint32_t purchaseOrder);

// Everything that hangs on a new invoice that was never saved, and its row
// if one was written. The files of the invoice must be open.
void RemoveUnsavedInvoice(uint32_t invoice);

}  // namespace vlmap
