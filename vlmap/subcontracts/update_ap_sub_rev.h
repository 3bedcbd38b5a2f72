#pragma once
// UpdateAPSubRev: the review of the subcontract line in the JCCOST buffer:
// its contract, what has been billed, scheduled, paid and retained against
// it, and the invoices billed to it. It shows, and changes nothing.

void UpdateAPSubRev();
