#pragma once
// The family of the "Posted Invoice Analysis" formats: their browse, their
// form and the print server that runs the report a format names.

#include "vlmap/frame/formats/format_family.h"

void BrowseAPAgingLimits();
void UpdateAPAgingLimits();

namespace vlmap {

inline constexpr const char* kAgingReport = "Posted Invoice Analysis";

const FormatFamily& AgingFamily();

// A new or reset aging format: the family's, owned by the signed-on user,
// open and ready invoices of every type and vendor, the standard report in
// posted order, vendors by name, dates by invoice date, the default bars.
void SetAgingDefaults();

}  // namespace vlmap
