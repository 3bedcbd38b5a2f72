#pragma once
// The inventory lookups, in select mode (suite/standin/lookup.h): the caller
// primes the key in the buffer and reads the chosen row from it when
// GLOBALRESPONSE is 1.

#include <cstdint>
#include <string>

// Items: INMASTER by INM:ItemID.
void BROWSEINMASTER();
// The items of the vendor named in REPORTFILTER ("Vendor " and its number):
// INVENDOR by item and vendor.
void BROWSEINVENDOR();
// Locations: INLOC by INL:LocationID.
void BROWSEINLOC();
// The areas of the location in JOBFIELD: INBIN by location and area.
void BROWSEINBIN();

namespace suite {
// The vendor number REPORTFILTER's "Vendor 123" names; 0 when it names none.
uint32_t vendorInFilter(const std::string& filter);
}  // namespace suite
