// A vendor that posted invoices, invoices in a batch, payments, purchase
// orders or 1099 history still name is not deleted from the vendor browse:
// the user is told what holds it and how to retire it instead, and the
// vendor keeps its attachments. A vendor without any is deleted.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "browse_vendors.h"
#include "runtime/store/errors.h"
#include "suite/books/books.h"
#include "suite/books/posting_books.h"
#include "suite/books/rows.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/po_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/check_books.h"
#include "vendor_fixture.h"
#include "vlmap/vendors/browse_ap_vendor.h"

namespace vendortest {
namespace {

namespace fs = std::filesystem;
using namespace postingbooks;

class VendorHistoryDeletes : public VendorTest {
protected:
    VendorHistoryDeletes() : VendorTest(true) {}

    void SetUp() override {
        VendorTest::SetUp();
        if (HasFatalFailure()) return;
        addLedger();
        checkbooks::markPosting("");  // the user's NETUSER row, which the posting marks
        // Listed by name: the vendors' rows 1 to 7.
        addVendors({{1, "Acme Supply"},
                    {11, "Dale Lumber"},
                    {12, "Eden Glass"},
                    {13, "Fox Electric"},
                    {14, "Gulf Concrete"},
                    {15, "Hale Roofing"},
                    {16, "Iris Paint"}});
        auto invoice = [](uint32_t vendor, const char* number) {
            return books::Invoice{.vendor = vendor, .number = number, .date = June15, .due = June15 + 30,
                                  .amount = "100.00", .lines = {{.amount = "100.00", .account = account::Expense}}};
        };
        books::Invoice paid = invoice(1, "C-1");
        paid.paidBy = books::HandCheck{"501", June15, account::Checking};
        const std::vector<uint32_t> posted = books::postInvoices(1, {invoice(11, "P-1"), paid});
        // The hand check paid Acme's invoice to Fox as its co-payee.
        ASSERT_EQ(APIP.OPEN(), 0);
        APIP.CLEAR();
        APIP.InvoiceID = posted[1];
        ASSERT_EQ(APIP.GET(APIP.key("KEYINVOICEID")), 0) << rt::ERROR();
        APIP.CoPayee = 13;
        ASSERT_EQ(APIP.PUT(), 0) << rt::ERROR();
        APIP.CLOSE();
        books::add(APB, [] { APB.BatchID = 2; });
        addBatchInvoice(2, 900, [] { APIB.VendorID = 12; });
        books::add(POM, [] {
            POM.VendorID = 14;
            POM.PONumber = "PO-7";
        });
        books::add(APH, [] {
            APH.VendorID = 15;
            APH.Year = 2025;
            APH.Amount = rt::Decimal::fromText("1200.00");
        });
    }

    // Deletes the vendor on row `row` through the browse and its form, as
    // far as the form lets it: the browse's question, the form's OK and its
    // question, then (`refused`) the refusal and Cancel.
    void deleteRow(int row, bool refused) {
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        script.window(kVendors).choose("?Browse:1", row).press("?Delete:2").answer(1, "Confirm Delete");
        script.window("UpdateAPVendor").press("?OK").answer(1, "Delete Record");
        if (refused) script.answer(1, "Record In Use").press("?Cancel");
        script.window(kVendors).press("?Close");
        BrowseAPVendor();
        EXPECT_TRUE(script.finished()) << script.pendingSteps();
        if (refused) refusal_ = script.messages().back();
    }

    rt::MessageBox refusal_;
};

TEST_F(VendorHistoryDeletes, AVendorWithAHistoryStaysAndTheUserIsToldWhy) {
    GLO.LOGUSERACTIVITY = 2;
    struct Case {
        int row;
        uint32_t vendor;
        const char* holds;
    };
    const Case cases[] = {
        {2, 11, "posted invoices"},      {3, 12, "invoices in batches"}, {4, 13, "payments as co-payee"},
        {5, 14, "purchase orders"},      {6, 15, "1099 history"},
        {1, 1, "posted invoices"},  // the invoice its co-payee's payment paid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holds);
        const std::string attached = addAttachment("APVendor", c.vendor, "w9-" + std::to_string(c.vendor) + ".txt");
        deleteRow(c.row, true);
        EXPECT_EQ(refusal_.title, "Record In Use (UpdateAPVendor)");
        EXPECT_EQ(refusal_.text, std::string("This record cannot be deleted while records of other files refer to it.|") +
                                     "It is referred to by its " + c.holds + ".|" +
                                     "To keep it out of use, clear \"Vendor is Active\" instead.");
        EXPECT_EQ(refusal_.icon, rt::Icon::Exclamation);
        EXPECT_TRUE(vendorExists(c.vendor));
        EXPECT_TRUE(fs::exists(attached));
    }
    EXPECT_TRUE(logRows().empty());

    // Without a history the vendor goes, with its attachment, as before.
    const std::string attached = addAttachment("APVendor", 16, "w9-16.txt");
    deleteRow(7, false);
    EXPECT_FALSE(vendorExists(16));
    EXPECT_FALSE(fs::exists(attached));
    EXPECT_EQ(logRows(), std::vector<std::string>{"TST|AP Vendors|Deleted vendor (16) Iris Paint"});
}

}  // namespace
}  // namespace vendortest
