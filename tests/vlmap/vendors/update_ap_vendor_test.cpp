// The vendor form as its caller runs it: the title by the request, what OK
// writes for each request, and the activity log of what was saved.

#include "vlmap/vendors/update_ap_vendor.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vendor_form_fixture.h"

namespace vendortest {
namespace {

class VendorForm : public VendorFormTest {
protected:
    void SetUp() override {
        VendorFormTest::SetUp();
        addVendors({{1, "Acme Supply", true, "12 Main St", "", "Springfield", "IL", "62701"},
                    {3, "cole steel", true, "4 Mill Rd"}});
    }
};

TEST_F(VendorForm, TheTitleNamesTheRequestAndTheVendor) {
    struct Case {
        int request;
        std::string title;
    } cases[] = {
        {cl::ChangeRecord, "Changing a Vendor  (3  cole steel)"},
        {cl::ViewRecord, "Viewing a Vendor"},
        {cl::DeleteRecord, "  (3  cole steel)"},
        {cl::InsertRecord, "Adding a Vendor  (New)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        user.window(c.title).inspect([&](rt::Window& w) { EXPECT_EQ(w.title, c.title); }).press("?Cancel");
        runForm(c.request, 3);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    }
}

TEST_F(VendorForm, AChangeIsWrittenAndLoggedUnderTheVendorsName) {
    GLO.LOGUSERACTIVITY = 2;
    user.window("Changing a Vendor").type("?APV:City", "Peoria").press("?OK");
    runForm(cl::ChangeRecord, 1);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(storedVendor(1).City.str(), "Peoria");
    EXPECT_EQ(logRows(), std::vector<std::string>{"TST|AP Vendors|Changed vendor (1) Acme Supply"});
}

TEST_F(VendorForm, AnUnchangedVendorIsNotLogged) {
    GLO.LOGUSERACTIVITY = 2;
    user.window("Changing a Vendor").press("?OK");
    runForm(cl::ChangeRecord, 1);
    EXPECT_TRUE(logRows().empty());
}

// A view only closes: OK writes nothing and the answer is cancelled.
TEST_F(VendorForm, AViewWritesNothing) {
    GLO.LOGUSERACTIVITY = 2;
    user.window("Viewing a Vendor")
        .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?APV:City").readOnly); })
        .press("?OK");
    runForm(cl::ViewRecord, 1);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_TRUE(logRows().empty());
    EXPECT_EQ(storedVendor(1).City.str(), "Springfield");
}

// A delete asks only the delete question, so a vendor without a name can go.
TEST_F(VendorForm, ADeleteAsksOnlyTheDeleteQuestion) {
    addVendor({7, "", true});
    user.window("  (7)").press("?OK").answer(1, "Delete Record");
    runForm(cl::DeleteRecord, 7);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_FALSE(vendorExists(7));
    ASSERT_EQ(user.messages().size(), 1u);
}

}  // namespace
}  // namespace vendortest
