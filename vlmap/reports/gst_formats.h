#pragma once
// The family of the GST/PST liability report's saved formats: its browse,
// its form and the report.

#include "vlmap/frame/formats/format_family.h"

void BrowseGSTPSTLimits();
void UpdateGSTPSTLimits();

namespace vlmap::reports {

inline constexpr const char* kGstPstReport = "GSTPST";

const FormatFamily& GstPstFamily();

// A new or reset GST/PST format: the family's, owned by the signed-on user,
// with the default bars.
void SetGstPstDefaults();

}  // namespace vlmap::reports
