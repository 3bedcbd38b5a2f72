#include "support/vendor_company.h"

#include <stdexcept>
#include <string>

#include "runtime/files.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/lifecycle.h"

namespace bench {

namespace {

// The vendors, added through the store (its name key has a collation of its
// own that a plain connection does not know).
void fill() {
    APV.OPEN();
    for (int n = 1; n <= kVendors; ++n) {
        APV.CLEAR();
        APV.VendorID = uint32_t(n);
        APV.VendorName = "Vendor " + std::to_string((n * 7919) % kVendors) + " Supply";
        APV.Type = n % 4 ? "V" : "S";
        APV.ExternalID = "EXT-" + std::to_string(n);
        APV.Phone = "217-555-" + std::to_string(1000 + n % 9000);
        APV.Contact = "Accounts Receivable";
        APV.Active = n % 6 ? 1 : 0;
        APV.Email = "ar@vendor.example";
        if (APV.ADD() != 0) throw std::runtime_error("a vendor could not be added");
    }
    APV.CLOSE();
}

}  // namespace

VendorCompany::VendorCompany() : CompanyFolder("vlm-bench-vendors") {
    std::filesystem::create_directories(folder() / "settings");
    DATAPATH = folder().string();
    INIPATH = (folder() / "settings").string();
    USERID = "BEN";
    for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&APV, &IMG, &USR, &ULOG}) f->CREATE();
    USR.OPEN();
    USR.CLEAR();
    USR.USERID = "BEN";
    USR.VendorAccess = 1;
    USR.ADD();
    USR.CLOSE();
    fill();
    rt::setCurrentFolder(folder().string());
    vlmap::LoadModule({"bench"});
}

VendorCompany::~VendorCompany() { vlmap::UnloadModule(); }

}  // namespace bench
