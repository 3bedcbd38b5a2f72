#pragma once
// The posting-log line of an instant check: one POSTLOG row per "Print
// Check" command, after its copies are printed.

#include <cstdint>
#include <string>

#include "vlmap/invoices/invoice_form_texts.h"

struct APINVBRecord;
struct APVENDORRecord;

namespace vlmap {

// The line's text, in the form's words, for the invoice paid to the vendor
// and, where the form names it, when `coPayee` is not 0 and exists in the
// vendor file, to that co-payee too; at most 256 characters.
std::string InstantCheckLogText(const APINVBRecord& invoice, const APVENDORRecord& vendor, uint32_t coPayee,
                                const InstantCheckTexts& texts);
// Appends the row. A row that cannot be numbered or written is reported and
// the invoice's work goes on.
void LogInstantCheck(const APINVBRecord& invoice, const APVENDORRecord& vendor, uint32_t coPayee,
                     const InstantCheckTexts& texts);

}  // namespace vlmap
