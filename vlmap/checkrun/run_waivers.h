#pragma once
// The lien-waiver rows of a posted check run: one row of APLIEN per check
// and job for the vendors that want waivers (APV:PrintLienWaiver), its amount
// the check's payments on that job with their retention, marked as the
// current run; then the offer to print them (LimitLienWaivers).
//
// A check's payments are those the run handed over under its group mark,
// never older payments that carry the same check number; a row is topped up
// only by a payment of the same vendor, check and job of this run. A preview
// run leaves no trace: once the question (and the waiver window) is done its
// rows are removed and the older rows it took the current-run flag from get
// it back.

#include <cstdint>
#include <map>
#include <vector>

namespace vlmap {

enum class LienRun { Checks, Preview };

// `payments`: the payment rows (record ids) of each check by its group mark.
void MakeLienWaiverRows(LienRun run, const std::map<int32_t, std::vector<uint32_t>>& payments);

}  // namespace vlmap
