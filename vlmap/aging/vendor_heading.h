#pragma once
// The heading a vendor's group opens with in the aging family's reports: its
// name, number and phone over a rule and, when the format asks for it, the
// vendor's insurance under it (InsuranceQueue), each with its export lines.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "runtime/text.h"
#include "vlmap/frame/road/format_report.h"

namespace vlmap {

struct VendorHeading {
    rt::Text<50> name;
    std::uint32_t id = 0;
    rt::Text<14> phone;
};

// The band of the heading; the insurance block's bands are never shaded.
inline constexpr const char* kVendorHeadingBand = "VENDOR";

// How a report shows the heading: underlined, shaded as a row, and its
// export line: the name first, "Vendor # " and the number and the phone in
// their columns, then (with `dashes`) a line of dashes.
struct VendorHeadingShape {
    bool rule = true;
    bool bars = false;
    std::size_t numberColumn = 2, phoneColumn = 4;
    bool dashes = true;
};

// The heading's band and the insurance block's, bound to `heading`, with
// their export cells.
std::vector<FormatBand> VendorHeadingBands(const VendorHeading& heading, const VendorHeadingShape& shape = {});

// The insurance of vendor `vendor` (read into APV; APVENDOR and EXPIRE open),
// its bands printed by `print`; nothing when the vendor has none on file.
void PrintInsurance(const std::function<void(std::string_view)>& print, std::uint32_t vendor);

}  // namespace vlmap
