#pragma once
// UpdatePRDDepVendor: "EFT Settings", the bank account a vendor is paid to by
// electronic funds transfer (its PRDDEP row). GLOBALREQUEST 1 adds a row for
// the vendor in the APVENDOR buffer, 2 changes and 6 views the row in the
// PRDDEP buffer; a delete is refused. GLOBALRESPONSE 1 when the row was
// written, else 2. The routing and account numbers are never offered to
// auto entry.
#include <string_view>

void UpdatePRDDepVendor();

namespace vlmap {

// A routing number the form takes: blank, or nine digits (trailing blanks
// aside) whose check digit is right, the digits weighed 3, 7, 1 in turn.
// Answers the message refusing it, or nothing.
const char* RoutingNumberFault(std::string_view routing);

}  // namespace vlmap
