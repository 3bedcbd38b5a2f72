#pragma once
// The choosers of the suite's other ledgers that the module's windows look
// up: jobs (BROWSEJCHEADER), the cost codes of the job in JOBFIELD
// (BROWSEJCCOST), the job picker over RXQUEUE (SELECTJOBBYNAME), accounts
// of the kind REPORTFILTER names (BROWSEGLMASTER, account_kinds.h),
// payables batches (SELECTAPBATCH), and inventory locations and the areas of
// the location in JOBFIELD (BROWSEINLOC, BROWSEINBIN). They answer those
// lookups on every thread while the module is loaded
// (suite/standin/registry.h).

#include <vector>

namespace vlmap {

void SetLedgerChoosers();
void ClearLedgerChoosers();
// The lookups that show a chooser, by name.
std::vector<const char*> LedgerChooserProcedures();

}  // namespace vlmap
