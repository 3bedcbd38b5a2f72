#pragma once
// PrintGSTPST: the "GST / PST Liability Report" of the GST/PST format whose
// number REPORTFILTER holds: per province the GST and PST charged on
// receivable invoices, paid on payable invoices, and the net due.

void PrintGSTPST();
