#pragma once
// The family of the vendor lists' saved formats: their browse, form and the
// dispatcher that prints the report a format names.

#include "vlmap/frame/formats/format_family.h"

void BrowseAPVendorListLimits();
void UpdateAPVendorListLimits();
void PrintAPVendorServer();

namespace vlmap::vendorlists {

const FormatFamily& VendorListFamily();

}  // namespace vlmap::vendorlists
