#pragma once
// The vendor company of the vendor windows' tests, with the files the vendor
// form opens besides the vendor file, and the form run as its caller runs it.

#include <cstdint>
#include <string>

#include "suite/data/vendor_files.h"
#include "vendor_fixture.h"

namespace vendortest {

class VendorFormTest : public VendorTest {
protected:
    void SetUp() override;

    // Runs the form with `request` on the stored vendor `id` (an insert on a
    // cleared buffer); GLOBALRESPONSE holds its answer.
    static void runForm(int request, uint32_t id = 0);
    // Adds a vendor through a buffer of its own, leaving APVENDOR's as it is
    // (another user adding one while the form is open).
    static void addVendorAside(uint32_t id, const std::string& name);
    // The vendor as stored.
    static APVENDORRecord storedVendor(uint32_t id);
    // The signed-on user's ten vendor tab flags, one character each.
    static void setTabFlags(const std::string& flags);
    // An invoice of the vendor in pay status `status` ("O", "R", "P").
    static void addInvoice(uint32_t vendor, const std::string& status);
    // Purchase orders 1 … count of the vendor, "PO-n" issued on day 80000 + n
    // for n × 1000.00 with 250.50 reconciled.
    static void addPurchaseOrders(uint32_t vendor, uint32_t count);
};

}  // namespace vendortest
