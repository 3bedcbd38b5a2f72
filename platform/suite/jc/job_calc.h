#pragma once
// JCCALC: a job's figures for the subcontract accrual, from its cost lines,
// as exact amounts.
// `limitId` names the JCLIMITS record that steers the calculation; it must
// exist. Kind "H", key a job id: cell 1 the job's billed to date, cell 2 the
// sum of its lines' latest cost estimates, cell 3 the sum of their costs to
// date. Kind "D", key a cost line's 24 characters (job 10, cost code 10,
// cost type 1, group 3): cell 2 its latest cost estimate (its current budget,
// or its cost to date when that is higher), cell 3 its cost to date. `code`
// is the "field reports are current" flag as text. Answers 1 when it worked,
// 0 (cells untouched) for an unknown kind, job, line or record. The JCHEADER
// and JCCOST buffers are left as the caller had them.
//
// JCERROR: tells the user that a calculation failed, with the two cells the
// caller hands back (cell 2, cell 1).

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/decimal.h"

uint8_t JCCALC(std::string_view kind, std::string_view key, std::array<rt::Decimal, 12>& cells,
               std::string_view code, uint32_t limitId);
void JCERROR(const rt::Decimal& first, const rt::Decimal& second);

namespace suite {
// Closes the calculation's own files on the calling thread, as a sign-off
// does: they stay open from one call to the next, and while they are open
// their company's database is in use.
void closeJobCalculation();
}  // namespace suite
