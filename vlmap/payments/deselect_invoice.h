#pragma once
// Taking an invoice's selection away, beside DeselectInvoice
// (ap_pay_select_routines.h), which also keeps the window's totals.

namespace vlmap {

// The invoice in API back to nothing pending: its pending fields cleared
// and written, its lines' pending amounts 0, its pending rows and their
// shares deleted. Rows a check run has marked, and posted rows, stay.
void RemoveSelection();

}  // namespace vlmap
