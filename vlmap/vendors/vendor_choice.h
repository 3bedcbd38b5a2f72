#pragma once
// A vendor number in a limits or report form: one on file, or one chosen in
// the vendor lookup.

#include <cstdint>

namespace vlmap {

// The vendor numbered `vendor` is on file; its record is then in APV.
bool VendorOnFile(std::uint32_t vendor);
// The vendor lookup in select mode, opened on `vendor`; the vendor chosen
// replaces it. False when the lookup was cancelled.
bool ChooseVendor(std::uint32_t& vendor);

}  // namespace vlmap
