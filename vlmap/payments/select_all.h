#pragma once
// What Select All, Deselect All and EFT share beside their commands
// (ap_pay_select_routines.h).

#include <string>

#include "vlmap/payments/ap_pay_select_state.h"

namespace vlmap {

// Reads the invoice of the list row into API; false (after telling the
// user) when it cannot be read.
bool ReadRowInvoice(const PaySelectRow& row);
// The same for a command over many invoices: only the fields a selection
// reads or writes (SelectionFields), which PutInvoice writes back.
bool ReadRowInvoiceInPart(const PaySelectRow& row);

// A summary as Select All shows it: built in a text of 500 characters and
// cut there.
std::string SummaryText(const std::string& text);

// The rebuilt list, sorted again in its present order.
void RebuildPaySelectList(PaySelectState& state);

}  // namespace vlmap
