#pragma once
// The family of the sales tax report's saved formats: its browse, its form
// and the report.

#include "vlmap/frame/formats/format_family.h"

void BrowseAPTaxReportLimits();
void UpdateAPTaxReportLimits();

namespace vlmap::reports {

inline constexpr const char* kTaxReport = "Tax Report";
inline constexpr const char* kAllStates = "All States";

const FormatFamily& TaxFamily();

// A new or reset tax format: the family's, owned by the signed-on user,
// every state, by paid date, with the default bars.
void SetTaxDefaults();

}  // namespace vlmap::reports
