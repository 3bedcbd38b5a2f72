#pragma once
// Invoice-entry windows the trade invoice form calls that are not built
// yet. Each records its call and answers through the body a test or the
// host set for its name (cancelled without one); what the window itself
// adds to the user's entries is done here, so callers meet its contract.

namespace vlmap {

// "Reconcile Purchase Order Detail" on the PODETAIL buffer's line of the
// POMASTER buffer's order. The user enters this invoice's quantity and
// price (and location, area, serial); the form makes the pre-tax amount
// their product to the cent and, for a taxable line, the tax RemainingPOTax
// when that is not 0, else the order's rate of the pre-tax amount; the
// total is their sum. OK writes the line (GLOBALRESPONSE completed); Cancel
// leaves the buffer as it was.
void ReconcilePODetail();

// "Remit payment for this invoice to the following address": with
// DECIMALVARIABLE 0 on the APINVB buffer, otherwise on APINV. The user picks
// the vendor's default address (RemitToID 0) or another (its ARS:RecordID);
// only the buffer changes. Cancel leaves it as it was.
void ChangeRemitToLocation();

}  // namespace vlmap
