#pragma once
// A company with 30,000 vendors (one in six inactive) and a user who may
// change them, with the module loaded: the vendor browse's benchmarks.

#include "support/company_folder.h"
#include "support/size.h"

namespace bench {

inline const int kVendors = sized(30000, 300);
inline constexpr int kPageRows = 20;  // the rows the vendor browse's list shows

class VendorCompany : public CompanyFolder {
public:
    VendorCompany();
    ~VendorCompany();
};

// The columns the browse lists, of every vendor in name order, for plain
// SQLite to read beside it.
inline constexpr const char* kListedVendors =
    "SELECT \"VendorID\",\"VendorName\",\"Type\",\"ExternalID\",\"Phone\",\"Contact\","
    "\"Active\",\"Email\" FROM \"APVENDOR\" ORDER BY \"VendorName\" COLLATE NOCASE";

}  // namespace bench
