#pragma once
// PrintCashReq: the "Payables Projection" of the cash projection last built,
// one line per row with its label, the days until due and the three placed
// amounts with their running totals (a placed amount of 0 blank), for the
// format whose number REPORTFILTER holds; shaded as the format's bars say.
// Nothing prints for a number that names no format, or before a projection.

void PrintCashReq();
