// The rows a new vendor's lists add while it is being entered: they go with
// an entry cancelled, follow the vendor to a lower number chosen, and a
// number with rows left under it is never offered to a new vendor.

#include <string>

#include "classlib/requests.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "company_sql.h"
#include "vendor_form_fixture.h"

namespace vendortest {
namespace {

class VendorEntryRows : public VendorFormTest {
protected:
    void SetUp() override {
        VendorFormTest::SetUp();
        addVendors({{1, "Ash Supply"}, {2, "Best Tools"}, {4, "Dale Lumber"}});
    }

    std::string sql(const std::string& query) { return companySql(dir.path(), query); }
    std::string remitTo() { return sql("SELECT VendorID, Name FROM ARSHIPTO ORDER BY RecordID"); }
    std::string contacts() { return sql("SELECT VendorID, LastName FROM CONTACT ORDER BY ContactID"); }

    // The contact form fills in the last name and completes.
    suite::ThreadStandIn contactForm{"UPDATECONTACT", [](const suite::Question&) {
                                         CON.LastName = "Cole";
                                         GLOBALRESPONSE = cl::RequestCompleted;
                                     }};
};

// A cancelled entry takes its remit-to address with it: the next new vendor,
// drawn the same number, starts with none.
TEST_F(VendorEntryRows, ACancelledEntryTakesItsRowsWithIt) {
    user.window("Adding a Vendor")
        .choose("?CurrentTab", "Remit To")
        .press("?Insert:5")
        .window("Adding a Remit To Address")
        .type("?ARS:Name", "Orphan Remit Address")
        .press("?OK")
        .window("Adding a Vendor")
        .inspect([&](rt::Window&) { EXPECT_EQ(remitTo(), "5|Orphan Remit Address\n"); })
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_EQ(remitTo(), "");

    user.window("Adding a Vendor")
        .type("?APV:VendorName", "Second New Vendor")
        .press("?OK")
        .answer(2, "Missing Federal ID")
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_EQ(storedVendor(5).VendorName.str(), "Second New Vendor");
    EXPECT_EQ(remitTo(), "");
}

// Rows added before a lower free number is chosen follow the vendor to it,
// and the drawn number keeps none.
TEST_F(VendorEntryRows, RowsFollowTheVendorToTheNumberChosen) {
    user.window("Adding a Vendor")
        .press("?Insert")
        .choose("?CurrentTab", "Remit To")
        .press("?Insert:5")
        .window("Adding a Remit To Address")
        .type("?ARS:Name", "North Yard")
        .press("?OK")
        .window("Adding a Vendor")
        .inspect([&](rt::Window&) {
            EXPECT_EQ(contacts(), "5|Cole\n");
            EXPECT_EQ(remitTo(), "5|North Yard\n");
        })
        .choose("?CurrentTab", "General")
        .choose("?VendorPickList", 1)
        .type("?APV:VendorName", "Elm Street Glass")
        .press("?OK")
        .answer(2, "Missing Federal ID")
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_EQ(storedVendor(3).VendorName.str(), "Elm Street Glass");
    EXPECT_EQ(contacts(), "3|Cole\n");
    EXPECT_EQ(remitTo(), "3|North Yard\n");
}

// Rows left under the number drawn (an entry whose program was killed) make
// the form pass over it: the new vendor takes the next one, with nothing
// of the other entry's, and the rows left stay where they are.
TEST_F(VendorEntryRows, ANumberWithRowsLeftUnderItIsPassedOver) {
    ASSERT_EQ(ARS.OPEN(), 0);
    ARS.CLEAR();
    ARS.VendorID = 5;
    ARS.Name = "Left Behind";
    ASSERT_EQ(ARS.ADD(), 0);
    ARS.CLOSE();
    user.window("Adding a Vendor")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?VendorPickList").list().rows.back().at(0).text.substr(0, 1), "6");
        })
        .type("?APV:VendorName", "Fir Paving")
        .press("?OK")
        .answer(2, "Missing Federal ID")
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_EQ(storedVendor(6).VendorName.str(), "Fir Paving");
    EXPECT_EQ(remitTo(), "5|Left Behind\n");
}

}  // namespace
}  // namespace vendortest
