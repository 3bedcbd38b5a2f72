#pragma once
// The detail listing's reading, apart from its pages.

#include <functional>
#include <string_view>

namespace vlmap::vendorlists {

// Reads the vendors the format in the APLIMITS buffer selects, each with its
// paid amounts of `year` and the year before put in the APV buffer (from the
// 1099 history; the vendor file is not written), then its further
// expirations, its user-defined fields when `userDefined`, its notes and its
// further remit-to addresses. `band` is called, with the row in its file's
// buffer, for each band that shows it: "DETAIL1", then "INSHEADER",
// "INSDETAIL" per row and "INSFOOTER" when the vendor has expirations,
// "DETAIL2", and the same three for "NOTE..." and "REMITTO...". APVENDOR,
// LIMLIST, APHIST, EXPIRE, NOTES and ARSHIPTO are open.
void ReadVendorDetail(int year, bool userDefined, const std::function<void(std::string_view band)>& band);

}  // namespace vlmap::vendorlists
