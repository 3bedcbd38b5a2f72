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

// A new or reset open-as-of format: the family's, marked as open-as-of
// (PayStatusAsOf, which the aging print server passes over), owned by the
// signed-on user, every vendor, account and job and both invoice types, the
// standard listing in posted order, vendors by name, the default bars.
void SetAsOfDefaults();

}  // namespace vlmap
