// Vendor deactivation: the candidates by cutoff date, tagging, the
// deactivation in one transaction read back by the outside tool, what
// happens when the vendor file is busy, a vendor is gone or a write fails,
// and who may start it from the vendor browse.

#include "vlmap/vendors/deactivate_vendors.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/vendors/services.h"
#include "support/damaged_rows.h"
#include "../../runtime/store/child_process.h"
#include "company_sql.h"
#include "vendor_fixture.h"

namespace vendortest {
namespace {

const rt::Date kMarch7 = rt::DATE(3, 7, 2025);

class VendorDeactivation : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        addVendors({{1, "Acme Supply"}, {2, "Birch Lumber"}, {3, "Cole Steel", false}, {4, "Delta Concrete"},
                    {5, "Elm Electric"}});
        addInvoice(2, kMarch7, 0);
        addInvoice(2, kMarch7 - 30, kMarch7 - 2);
        addInvoice(4, 0, 0);
        addInvoice(5, kMarch7 - 10, kMarch7 + 1);
    }

    static void addInvoice(uint32_t vendor, rt::Date invoiceDate, rt::Date paidDate) {
        static uint32_t number = 0;
        ASSERT_EQ(API.OPEN(), 0);
        API.CLEAR();
        API.InvoiceID = ++number;
        API.VendorID = vendor;
        API.InvoiceDate = invoiceDate;
        API.PaidDate = paidDate;
        EXPECT_EQ(API.ADD(), 0) << rt::ERROR();
        API.CLOSE();
    }

    static void run() {
        GLOBALREQUEST = 0;
        DeactivateVendors();
    }

    // The rows as "tag id name activity", the tag "+" tagged, "-" not.
    static std::vector<std::string> listed(rt::Window& w) {
        std::vector<std::string> rows;
        const rt::ListBox& list = w.control("?List").list();
        for (int n = 1; n <= list.rowCount(); ++n)
            rows.push_back(std::string(list.row(n)[0].icon == 2 ? "+" : "-") + " " + list.cell(n, 2) + " " +
                           list.cell(n, 3) + " " + list.cell(n, 4));
        return rows;
    }

    // Vendors as the outside tool reads them: "id|active" per line.
    std::string activity() { return companySql(dir.path(), "SELECT VendorID, Active FROM APVENDOR ORDER BY VendorID"); }
    static std::string typed(rt::Date date) { return rt::format(date, rt::Picture::parse("@d2")); }
};

const std::string kAllActive = "1|1\n2|1\n3|0\n4|1\n5|1\n";

// A blank cutoff lists the active vendors without any dated invoice, all
// tagged, in name order with striped rows; Close changes nothing.
TEST_F(VendorDeactivation, ABlankCutoffListsTheVendorsWithoutDatedInvoices) {
    user.window("Deactivate Vendors")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(listed(w), (std::vector<std::string>{"+ 1 Acme Supply No Activity",
                                                           "+ 4 Delta Concrete No Activity"}));
            const rt::ListBox& list = w.control("?List").list();
            for (int column = 1; column <= 4; ++column) {
                EXPECT_EQ(list.row(1)[std::size_t(column - 1)].bg, rt::kNoColour);
                EXPECT_EQ(list.row(2)[std::size_t(column - 1)].bg, rt::kButtonFace);
            }
        })
        .press("?Close");
    run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(activity(), kAllActive);
}

// A latest date equal to the cutoff is not later: listed with that date; a
// day before it the vendor has activity after the cutoff. Paid dates count
// as invoice dates do. Every rebuild tags every row again.
TEST_F(VendorDeactivation, TheCutoffDayItselfIsNotLater) {
    struct Case {
        rt::Date cutoff;
        std::vector<std::string> rows;
    } cases[] = {
        {kMarch7 - 1, {"+ 1 Acme Supply No Activity", "+ 4 Delta Concrete No Activity"}},
        {kMarch7, {"+ 1 Acme Supply No Activity", "+ 2 Birch Lumber 3/7/25", "+ 4 Delta Concrete No Activity"}},
        {kMarch7 + 1, {"+ 1 Acme Supply No Activity", "+ 2 Birch Lumber 3/7/25", "+ 4 Delta Concrete No Activity",
                       "+ 5 Elm Electric 3/8/25"}},
    };
    user.window("Deactivate Vendors").press("?UntagAll");
    for (const Case& c : cases)
        user.type("?Cutoff", typed(c.cutoff)).inspect([rows = c.rows](rt::Window& w) {
            EXPECT_EQ(listed(w), rows);
        });
    user.press("?Close");
    run();
}

// Tag/Untag, the space bar (which moves down), a click in the tag column
// (not elsewhere), Tag All and Untag All; then only the tagged vendors are
// made inactive, read back by the outside tool.
TEST_F(VendorDeactivation, OnlyTheTaggedVendorsAreDeactivated) {
    user.window("Deactivate Vendors")
        .type("?Cutoff", typed(kMarch7 + 1))
        .press("?UntagAll")
        .press("?TagAll")
        .choose("?List", 1)
        .press("?TagUntag")
        .choose("?List", 2)
        .key("?List", rt::keys::Space)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?List").list().selected, 3);
            EXPECT_EQ(listed(w)[0].substr(0, 1) + listed(w)[1].substr(0, 1), "--");
        })
        .click("?List", {.row = 4, .column = 1})
        .click("?List", {.row = 1, .column = 3})
        .inspect([](rt::Window& w) {
            EXPECT_EQ(listed(w), (std::vector<std::string>{"- 1 Acme Supply No Activity", "- 2 Birch Lumber 3/7/25",
                                                           "+ 4 Delta Concrete No Activity", "- 5 Elm Electric 3/8/25"}));
        })
        .press("?Deactivate")
        .answer(1, "Vendors have been deactivated.");
    run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(user.messages().back().title, "Process Complete");
    EXPECT_EQ(activity(), "1|1\n2|1\n3|0\n4|0\n5|1\n");
}

// Nothing tagged: nothing changes, and the run still reports its end.
TEST_F(VendorDeactivation, NothingTaggedStillEndsWithTheMessage) {
    user.window("Deactivate Vendors").press("?UntagAll").press("?Deactivate").answer(1, "Process Complete");
    run();
    EXPECT_EQ(activity(), kAllActive);
}

// The calendar button and F2 in the date: a chosen date becomes the cutoff;
// either way the list is built again, every row tagged.
TEST_F(VendorDeactivation, TheCalendarSetsTheCutoff) {
    user.window("Deactivate Vendors")
        .press("?Calendar")
        .answerDate(kMarch7)
        .inspect([](rt::Window& w) { EXPECT_EQ(listed(w).size(), 3u); })
        .press("?UntagAll")
        .key("?Cutoff", rt::keys::F2)
        .cancelDate()
        .inspect([](rt::Window& w) {
            EXPECT_EQ(listed(w)[1], "+ 2 Birch Lumber 3/7/25");
            EXPECT_EQ(listed(w).size(), 3u);
        })
        .press("?Close");
    run();
}

// Another program holds the vendor file past the five seconds' wait: the
// user is told, nothing is written, and the window stays for another try.
TEST_F(VendorDeactivation, ABusyVendorFileWritesNothing) {
    storetest::StoppedChild holder([] { return APV.OPEN() == 0 && rt::LOGOUT(1, {APV}); });
    ASSERT_TRUE(holder.done());
    user.window("Deactivate Vendors")
        .press("?Deactivate")
        .answer(1, "The vendor file is in use by another user.")
        .press("?Close");
    run();
    holder.kill();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(activity(), kAllActive);
}

// A tagged vendor removed by another user since the list was built is
// passed over, not written back; the others are deactivated.
TEST_F(VendorDeactivation, AVendorRemovedMeanwhileIsPassedOver) {
    user.window("Deactivate Vendors")
        .inspect([](rt::Window&) {
            rt::File<APVENDORRecord> other(APVENDORDeclaration(), "OTHERUSER", "OTH");
            ASSERT_EQ(other.OPEN(), 0);
            other.VendorID = 1;
            ASSERT_EQ(other.GET(other.key("KEYVENDORID")), 0);
            EXPECT_EQ(other.DELETE(), 0);
            other.CLOSE();
        })
        .press("?Deactivate")
        .answer(1, "Process Complete");
    run();
    EXPECT_EQ(activity(), "2|1\n3|0\n4|0\n5|1\n");
}

// A write that fails undoes the whole run and says so.
TEST_F(VendorDeactivation, AFailedWriteRollsTheWholeRunBack) {
    companySql(dir.path(), "CREATE TRIGGER refuse BEFORE UPDATE ON APVENDOR WHEN NEW.VendorID = 4 "
                           "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END;");
    user.window("Deactivate Vendors")
        .press("?Deactivate")
        .answer(1, "No vendor was deactivated.")
        .inspect([](rt::Window& w) { EXPECT_EQ(listed(w).size(), 2u); })
        .press("?Close");
    run();
    EXPECT_EQ(user.messages().back().title, "Deactivate Vendors");
    EXPECT_EQ(activity(), kAllActive);
}

// A tagged vendor that cannot be read is no vendor removed meanwhile: the
// run says which file failed and ends, and the vendor deactivated before
// it is active again.
TEST_F(VendorDeactivation, AVendorThatCannotBeReadDeactivatesNone) {
    const vlmtest::DamagedColumn damaged(dir.path().string(), "APVENDOR", "PaidThisYear", "VendorID = 4");
    user.window("Deactivate Vendors")
        .inspect([](rt::Window& w) { EXPECT_EQ(listed(w).size(), 2u); })
        .press("?Deactivate")
        .answer(1, "attempting to access a record from the APVENDOR file.");
    run();
    EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(activity(), kAllActive);
}

// From the vendor browse: a user without the vendor right is refused; from
// a view or a lookup the button does nothing.
TEST_F(VendorDeactivation, TheBrowseStartsItOnlyForAUserWhoMayChangeVendors) {
    setVendorRight(0);
    user.window("Accounts Payable Vendors").press("?Deactivate").answer(1, "Access Denied").press("?Close");
    GLOBALREQUEST = 0;
    BrowseAPVendor();
    setVendorRight(1);
    for (int request : {cl::ViewRecord, cl::SelectRecord}) {
        SCOPED_TRACE(request);
        user.window("Accounts Payable Vendors").press("?Deactivate").press("?Close");
        GLOBALREQUEST = request;
        BrowseAPVendor();
    }
    user.window("Accounts Payable Vendors").press("?Deactivate").window("Deactivate Vendors").press("?Close");
    user.window("Accounts Payable Vendors").press("?Close");
    GLOBALREQUEST = 0;
    BrowseAPVendor();
    EXPECT_EQ(user.messages().size(), 1u);
}

}  // namespace
}  // namespace vendortest
