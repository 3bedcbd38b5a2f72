// A vendor that posted invoices, invoices in a batch, payments, purchase
// orders or 1099 history still name is not deleted from the vendor browse,
// nor one that the other ledgers' rows name (a job's cost code, an
// inventory item): the user is told what holds it
// and how to retire it instead, and the vendor keeps its attachments. A
// vendor without any is deleted, also one named only as the co-payee of an
// invoice line.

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
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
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

// Deletes through the vendor browse and its form.
class VendorDeletes : public VendorTest {
protected:
    using VendorTest::VendorTest;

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

    // The vendor on row `row` is refused for what `holds` and stays, with
    // its attachment.
    void expectRefused(int row, uint32_t vendor, const std::string& holds) {
        const std::string attached = addAttachment("APVendor", vendor, "w9-" + std::to_string(vendor) + ".txt");
        deleteRow(row, true);
        EXPECT_EQ(refusal_.title, "Record In Use (UpdateAPVendor)");
        EXPECT_EQ(refusal_.text, "This record cannot be deleted while records of other files refer to it.|"
                                 "It is referred to by its " + holds + ".|" +
                                     "To keep it out of use, clear \"Vendor is Active\" instead.");
        EXPECT_EQ(refusal_.icon, rt::Icon::Exclamation);
        EXPECT_TRUE(vendorExists(vendor));
        EXPECT_TRUE(fs::exists(attached));
    }

    rt::MessageBox refusal_;
};

class VendorHistoryDeletes : public VendorDeletes {
protected:
    VendorHistoryDeletes() : VendorDeletes(true) {}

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
        expectRefused(c.row, c.vendor, c.holds);
    }
    EXPECT_TRUE(logRows().empty());

    // Without a history the vendor goes, with its attachment, as before.
    const std::string attached = addAttachment("APVendor", 16, "w9-16.txt");
    deleteRow(7, false);
    EXPECT_FALSE(vendorExists(16));
    EXPECT_FALSE(fs::exists(attached));
    EXPECT_EQ(logRows(), std::vector<std::string>{"TST|AP Vendors|Deleted vendor (16) Iris Paint"});
}

// What the other ledgers keep of a vendor holds it too: the job's cost code
// it is the subcontractor of, the item it supplies. An invoice line naming
// it only as the co-payee of the line's pending share does not.
class VendorOtherLedgerDeletes : public VendorDeletes {
protected:
    void SetUp() override {
        VendorDeletes::SetUp();
        if (HasFatalFailure()) return;
        // Listed by name: rows 1 to 3.
        addVendors({{21, "Jade Builders"}, {22, "Kern Supply"}, {24, "Moss Paving"}});
        books::add(JCC, [] {
            JCC.JobID = "1002";
            JCC.CostCode = "0500";
            JCC.EntryMask = "0500S";
            JCC.CostType = "S";
            JCC.VendorNo = 21;
        });
        books::add(INV, [] {
            INV.ItemID = "NAIL-16D";
            INV.VendorID = 22;
        });
        books::add(APD, [] {
            APD.InvoiceID = 900;
            APD.CoPayee = 24;
        });
    }
};

TEST_F(VendorOtherLedgerDeletes, AVendorTheOtherLedgersNameStays) {
    struct Case {
        int row;
        uint32_t vendor;
        const char* holds;
    };
    const Case cases[] = {{1, 21, "job cost codes"}, {2, 22, "inventory items"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holds);
        expectRefused(c.row, c.vendor, c.holds);
    }

    deleteRow(3, false);
    EXPECT_FALSE(vendorExists(24));
}

}  // namespace
}  // namespace vendortest
