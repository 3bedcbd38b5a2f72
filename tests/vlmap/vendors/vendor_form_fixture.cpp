#include "vendor_form_fixture.h"

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "vlmap/vendors/update_ap_vendor.h"

namespace vendortest {

void VendorFormTest::SetUp() {
    VendorTest::SetUp();
}

void VendorFormTest::runForm(int request, uint32_t id) {
    // The caller keeps the vendor file open with the vendor read.
    ASSERT_EQ(APV.OPEN(), 0);
    APV.CLEAR();
    if (request != cl::InsertRecord) {
        APV.VendorID = id;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0) << rt::ERROR();
    }
    GLOBALREQUEST = request;
    UpdateAPVendor();
    APV.CLOSE();
}

APVENDORRecord VendorFormTest::storedVendor(uint32_t id) {
    rt::File<APVENDORRecord> probe(APVENDORDeclaration(), "APVENDORPROBE", "PRB");
    APVENDORRecord stored;
    if (probe.OPEN() != 0) return stored;
    probe.VendorID = id;
    if (probe.GET(probe.key("KEYVENDORID")) == 0) stored = probe;
    probe.CLOSE();
    return stored;
}

}  // namespace vendortest
