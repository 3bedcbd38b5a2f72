#pragma once
// The remit-to location of an invoice, not built yet: "Remit payment for
// this invoice to the following address", with DECIMALVARIABLE 0 on the
// APINVB buffer, otherwise on APINV. It records its call and answers
// through the body a test or the host set for its name (cancelled without
// one); a cancelled choice leaves the buffer's RemitToID as it was.

namespace vlmap {

void ChangeRemitToLocation();

}  // namespace vlmap
