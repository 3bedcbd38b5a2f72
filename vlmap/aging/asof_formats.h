#pragma once
// The family of the "Open As Of" formats: the open-as-of listing of a past
// fiscal period, its browse, its form and its report.

#include "vlmap/frame/formats/format_family.h"

void BrowseAPAsOfLimits();
void UpdateAPAsOfLimits();
void PrintAPOpenAsOf();

namespace vlmap {

inline constexpr const char* kAsOfReport = "Open As Of";

const FormatFamily& AsOfFamily();

}  // namespace vlmap
