#pragma once
// ViewVendorInfo: "Additional Vendor Information", the address and contact
// lines of the vendor in the APVENDOR buffer (the invoice forms keep their
// invoice's vendor there). It reads no record and writes nothing; OK closes.
//
// The address block has no empty line above the city line: a blank second
// address line, then a blank first one, let the lines below move up. Phone,
// fax and e-mail keep their own lines, each shown only when not blank.

#include <array>

#include "runtime/text.h"

struct APVENDORRecord;

void ViewVendorInfo();

namespace vlmap {

// The seven lines shown for the vendor, 50 characters each at most.
std::array<rt::Text<50>, 7> VendorInfoLines(const APVENDORRecord& vendor);

}  // namespace vlmap
