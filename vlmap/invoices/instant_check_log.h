#pragma once
// The posting-log line of an instant check: one POSTLOG row per "Print
// Check" command, after its copies are printed.

#include <cstdint>
#include <string>

struct APINVBRecord;
struct APVENDORRecord;

namespace vlmap {

// The line's text for the invoice paid to the vendor and, when `coPayee` is
// not 0 and exists in the vendor file, to that co-payee too.
std::string InstantCheckLogText(const APINVBRecord& invoice, const APVENDORRecord& vendor, uint32_t coPayee);
// Appends the row. A row that cannot be numbered or written is reported and
// the invoice's work goes on.
void LogInstantCheck(const APINVBRecord& invoice, const APVENDORRecord& vendor, uint32_t coPayee);

}  // namespace vlmap
