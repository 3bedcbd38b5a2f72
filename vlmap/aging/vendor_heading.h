#pragma once
// The heading a vendor's group opens with in the aging family's reports: its
// name, number and phone over a rule and, when the format asks for it, the
// vendor's insurance under it (InsuranceQueue), each with its export lines.

#include <cstdint>
#include <vector>

#include "runtime/report/layout.h"
#include "runtime/text.h"

namespace rt {
class Report;
}

namespace vlmap {

struct VendorHeading {
    rt::Text<50> name;
    std::uint32_t id = 0;
    rt::Text<14> phone;
};

// The band of the heading; the insurance block's bands are never shaded.
inline constexpr const char* kVendorHeadingBand = "VENDOR";

// The heading's band (underlined unless `rule` is false) and the insurance
// block's, bound to `heading`.
std::vector<rt::ReportBand> VendorHeadingBands(const VendorHeading& heading, bool rule = true);

// The heading's export lines: the name, "Vendor # " and the number, the
// phone, then a line of dashes.
void ExportVendorHeading(const VendorHeading& heading);

// The insurance of vendor `vendor` (read into APV; APVENDOR and EXPIRE open)
// with its export lines; nothing when the vendor has none on file.
void PrintInsurance(rt::Report& report, std::uint32_t vendor);

}  // namespace vlmap
