#pragma once
// BrowseAPVendorAlias: "Select a Vendor", a read-only pick list of every
// vendor over the vendor file's second buffer APVENDORALIAS, so that the
// vendor in the APVENDOR buffer stays there (a co-payee is chosen this way).
//
// Run with GLOBALREQUEST 4 it answers GLOBALRESPONSE 1 with the chosen
// vendor in the APVENDORALIAS buffer, or 2 with the buffer as the caller
// left it.

void BrowseAPVendorAlias();
