#pragma once
// The family of the "Subcontract Report" formats: the subcontract status
// reports' browse, their form and the print server that runs the report a
// format names.

#include "vlmap/frame/formats/format_family.h"

void BrowseAPSubLimits();
void UpdateAPSubLimits();

namespace vlmap {

inline constexpr const char* kSubcontractReport = "Subcontract Report";

const FormatFamily& SubcontractFamily();

// A new or reset subcontract format: the family's, owned by the signed-on
// user, the detailed report of every job and vendor, inactive vendors
// included, by number.
void SetSubcontractDefaults();

}  // namespace vlmap
