#pragma once
// PrintAPTaxReport: the "Sales Tax Report by State" of the tax format whose
// number REPORTFILTER holds: the paid invoices with tax, grouped by their
// vendor's state, each group with its total, and a grand total over several.

void PrintAPTaxReport();
