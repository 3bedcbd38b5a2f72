#pragma once
// The lists of an APLIMITS format (LIMLIST rows under "APLimits"): whether a
// vendor's number or a job's id stands on the format's list `list`
// ("VendorID", "CustomerID", "JobID"). LIMLIST is open.

#include <cstdint>
#include <string>

namespace vlmap {

bool FormatListHolds(std::uint32_t format, const char* list, std::uint32_t number);
bool FormatListHolds(std::uint32_t format, const char* list, const std::string& text);

}  // namespace vlmap
