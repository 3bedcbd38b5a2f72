#pragma once
// PrintAPSubStatServer: prints the "Subcontract Report" format in the
// APLIMITS buffer (its number in REPORTFILTER). It works out whether the
// signed-on user sees only the jobs of one manager, writes the format's
// parameter lines for the reports' footers, names the PDF, and runs the
// detailed report for the formats "D" and "A", the summary for any other.

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/text.h"

void PrintAPSubStatServer();

// The reports the server runs.
void PrintAPSubStatDetail();
void PrintAPSubStatSummary();

namespace vlmap {

// The parameter lines of the run, in order; lines past the last are lost.
// The footers print the first twelve. Kept per thread, as is the manager
// limit: two runs on two threads never share them.
inline constexpr std::size_t kSubcontractLimitLines = 14;
extern thread_local std::array<rt::Text<100>, kSubcontractLimitLines> SubcontractLimits;
// The employee whose jobs the subcontract status reports are limited to; 0 none.
extern thread_local std::int32_t SubcontractManagerID;

}  // namespace vlmap
