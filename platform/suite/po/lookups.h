#pragma once
// BROWSEPOMASTER: the purchase-order lookup. The caller puts the marker 99.99
// into DECIMALVARIABLE and asks for a selection (GLOBALREQUEST 4); the chosen
// purchase order's POM:POID comes back in DECIMALVARIABLE and the order in
// the POMASTER buffer, and the marker stays when nothing was chosen.

void BROWSEPOMASTER();
