#pragma once
// BrowseAPSubRev: the subcontract lines of the jobs, by job and cost code
// or by job and subcontractor, optionally only the jobs the signed-on user
// manages; Review opens UpdateAPSubRev on the highlighted line.

void BrowseAPSubRev();
