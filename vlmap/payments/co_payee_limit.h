#pragma once
// Payment rows, invoices and lines keep a co-payee's vendor number in 16
// bits, while vendor numbers have 32: a co-payee above 65535 is refused
// wherever one is entered, never cut to its low bits.

#include <cstdint>

namespace vlmap {

// The largest vendor number a co-payee field holds.
constexpr uint32_t kLargestCoPayee = UINT16_MAX;

// Whether `vendorID` can be a co-payee; when not, the user is told.
bool CoPayeeFits(uint32_t vendorID);

}  // namespace vlmap
