#pragma once
// The two small dialogs before a void posting, one body between them:
// GetBatchNumber ("Supply Batch Number", no Cancel), the batch that receives
// the unposted copies of the invoices of voided checks; GetBatchNumber2
// ("Voiding Options", Proceed or Cancel), the reason of an invoice void and
// whether, and into which batch, copies of the voided invoices go. Both open
// on the first batch of APBATCH (the lowest record id; 0 when there is
// none), and neither closes with OK or Proceed on a batch that does not
// exist. The results stay in the module's variables below between calls;
// the reason is GLTRANSDESC.

#include <cstdint>

void GetBatchNumber();
void GetBatchNumber2();

namespace vlmap {

// The batch the dialog showed when it closed.
uint16_t VoidBatchID();
// "Proceed" was pressed (GetBatchNumber2); the caller clears it first.
bool VoidProceed();
void ClearVoidProceed();
// The box "Place an unposted copy of the invoice(s) in a current A/P
// Invoice Batch"; off when the module is loaded.
bool PlaceCopyInBatch();
void SetPlaceCopyInBatch(bool on);
// The batch is in APBATCH.
bool BatchExists(uint16_t batch);

}  // namespace vlmap
