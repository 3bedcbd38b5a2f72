#pragma once
// The question an aging format saved without a pay status asks: which
// invoices it lists. Open and ready, paid, held, or (for a report other than
// the detailed and aged-open ones) those open in a past fiscal period, which
// the user finds by its number or Refresh (the latest period). The choice is
// set in the APLIMITS buffer (APL:RefFrom keeps the period found);
// GLFISCAL must be open.

namespace vlmap {

// True when the user chose a pay status; false for "&Other" or a closed window.
bool AskPayStatus();

}  // namespace vlmap
