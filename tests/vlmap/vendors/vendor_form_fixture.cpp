#include "vendor_form_fixture.h"

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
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

void VendorFormTest::setTabFlags(const std::string& flags) {
    ASSERT_EQ(USR.OPEN(), 0);
    USR.USERID = "TST";
    ASSERT_EQ(USR.GET(USR.key("KEYUSERID")), 0) << rt::ERROR();
    rt::Text<1>* tabs[] = {&USR.VendorTab1, &USR.VendorTab2, &USR.VendorTab3, &USR.VendorTab4, &USR.VendorTab5,
                           &USR.VendorTab6, &USR.VendorTab7, &USR.VendorTab8, &USR.VendorTab9, &USR.VendorTab10};
    for (std::size_t k = 0; k < 10; ++k) *tabs[k] = flags.substr(k, 1);
    EXPECT_EQ(USR.PUT(), 0) << rt::ERROR();
    USR.CLOSE();
}

void VendorFormTest::addInvoice(uint32_t vendor, const std::string& status) {
    static uint32_t number = 0;
    ASSERT_EQ(API.OPEN(), 0);
    API.CLEAR();
    API.InvoiceID = ++number;
    API.VendorID = vendor;
    API.InvoiceNo = "INV-" + std::to_string(number);
    API.PayStatusFlag = status;
    EXPECT_EQ(API.ADD(), 0) << rt::ERROR();
    API.CLOSE();
}

void VendorFormTest::addPurchaseOrders(uint32_t vendor, uint32_t count) {
    ASSERT_EQ(POM.OPEN(), 0);
    for (uint32_t id = 1; id <= count; ++id) {
        POM.CLEAR();
        POM.POID = id;
        POM.VendorID = vendor;
        POM.PONumber = "PO-" + std::to_string(id);
        POM.IssueDate = rt::Date(80000 + id);
        POM.POAmount = rt::Decimal(1000 * id);
        POM.AmountReconciled = rt::Decimal::fromText("250.50");
        EXPECT_EQ(POM.ADD(), 0) << rt::ERROR();
    }
    POM.CLOSE();
}

void VendorFormTest::addVendorAside(uint32_t id, const std::string& name) {
    rt::File<APVENDORRecord> other(APVENDORDeclaration(), "APVENDOROTHER", "OTH");
    ASSERT_EQ(other.OPEN(), 0);
    other.CLEAR();
    other.VendorID = id;
    other.VendorName = name;
    other.Active = 1;
    EXPECT_EQ(other.ADD(), 0) << rt::ERROR();
    other.CLOSE();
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
