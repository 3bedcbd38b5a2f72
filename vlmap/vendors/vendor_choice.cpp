#include "vlmap/vendors/vendor_choice.h"

#include "classlib/requests.h"
#include "suite/data/access.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/browse_ap_vendor.h"

namespace vlmap {

bool VendorOnFile(std::uint32_t vendor) {
    APV.CLEAR();
    APV.VendorID = vendor;
    return Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0;
}

bool ChooseVendor(std::uint32_t& vendor) {
    APV.CLEAR();
    APV.VendorID = vendor;
    if (LookupVendor(cl::SelectRecord) != cl::RequestCompleted) return false;
    vendor = APV.VendorID;
    return true;
}

}  // namespace vlmap
