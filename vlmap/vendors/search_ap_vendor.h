#pragma once
// SearchAPVendor: the window "Search the Vendor File", which finds a vendor by
// any part of its name or one-line address and hands its number back.
//
// The caller sets the hand-over first: SearchVendorID to 0 and the two show
// flags to what its own list shows; afterwards a SearchVendorID other than 0
// is the vendor chosen. The hand-over and the vendors the window loads belong
// to the calling thread, so searches on two threads never mix.

#include <cstdint>
#include <string>

struct APVENDORRecord;

void SearchAPVendor();

namespace vlmap {

extern thread_local uint8_t SearchShowActive;
extern thread_local uint8_t SearchShowInactive;
extern thread_local uint32_t SearchVendorID;

// A vendor's address on one line: the first line, then ", " and each of the
// second line, city and state that is not blank, then one blank and the zip
// code; trailing blanks are cut before every addition. 200 characters at most.
std::string OneLineAddress(const APVENDORRecord& vendor);

}  // namespace vlmap
