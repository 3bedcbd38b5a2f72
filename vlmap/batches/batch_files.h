#pragma once
// The batch files' guards, run when the batch browse opens.
//
// BatchFileBackup copies APINVB and APDETB to the backup tables APInvBBak
// and APDetBBak of the company database, both in one write while no other
// user writes the batch files, so the two copies always belong together. A
// copy that fails keeps both old backups. The invoice forms run it after
// each saved invoice.
//
// BatchFileRepair removes what cannot be kept (lines numbered 0, invoices
// without a vendor with their lines, invoices numbered 0) and gives lines
// whose invoice is missing an invoice again: the one invoice numbered 0
// when exactly one invoice is missing, else a placeholder trade invoice in
// the first batch of the file. Another user's work in progress is left
// alone: an invoice whose number a live user holds reserved (a form still
// entering it) and the invoices of a batch another signed-on user has in
// use. APINVB, APDETB and APBATCH must be open.

namespace vlmap {

void BatchFileBackup();
void BatchFileRepair();

}  // namespace vlmap
