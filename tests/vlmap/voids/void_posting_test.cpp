// Both voids from end to end: a check voided with the invoices it paid in
// the check voids browse and an invoice voided in the invoice voids browse leave
// books an outside reader finds sound, and the vendor form's invoice history
// shows each voided invoice and the invoice voiding it by their icons.

#include <string>

#include "support/books_audit.h"
#include "classlib/requests.h"
#include "runtime/store/database.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/check_books.h"
#include "void_fixture.h"
#include "vlmap/vendors/update_ap_vendor.h"
#include "vlmap/vendors/vendor_form_lists.h"
#include "vlmap/voids/browse_ap_invoice_void.h"
#include "vlmap/voids/browse_ap_void.h"

namespace voidtest {
namespace {

class VoidPosting : public VoidTest {
protected:
    void SetUp() override {
        VoidTest::SetUp();
        postedChecks();
        sql("UPDATE SYSTEMS SET CurrentFiscalPeriod = 6");
        sql("UPDATE USERFILE SET VendorAccess = 1 WHERE USERID = 'TST'");
        checkbooks::invoice({.id = 21, .vendor = 12, .approved = "75.00"});
        checkbooks::line(210, 21, "75.00", "0");
    }
};

// Each row of the vendor's invoice history: number, amount and icon.
std::string history(rt::Window& w) {
    const rt::ListBox& list = w.control("?Browse:2").list();
    std::string rows;
    for (int r = 1; r <= list.rowCount(); ++r) {
        const char* icon = "";
        switch (list.row(r)[0].icon) {
            case vlmap::kVoidedIcon: icon = " voided"; break;
            case vlmap::kVoiderIcon: icon = " voids"; break;
            case vlmap::kHeldIcon: icon = " held"; break;
        }
        rows += rt::CLIP(list.cell(r, 2)) + " " + rt::CLIP(rt::LEFT(list.cell(r, 5), 20)) + icon + "\n";
    }
    return rows;
}

TEST_F(VoidPosting, VoidedInvoicesShowTheirLinksInTheVendorsInvoiceHistory) {
    user.window("Automatic Check Voiding")
        .press("?Insert")
        .window("Adding a Voided Check")
        .type("?APVD:VendorID", "12")
        .choose("?AVQCHECKNO", "501")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?VOIDINVOICEPROMPT").text, "Void Both Check and Invoices");
            EXPECT_FALSE(w.control("?VOIDINVOICEPROMPT").disabled);
        })
        .type("?APVD:VoidReason", "Lost in the mail")
        .press("?OK")
        .press("?POST")
        .press("?Close");
    BrowseAPVoid();
    EXPECT_EQ(sql("SELECT Posted, VoidMethod FROM APVOID"), "1|V\n");

    user.window("Automatic A/P Invoice Voiding")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?BROWSE:1").list().rowCount(), 1); });
    voidHighlightedInvoice();
    BrowseAPInvoiceVoid();
    EXPECT_EQ(vlmtest::auditBooks((dir.path() / rt::kCompanyDatabaseName).string()), "");
    EXPECT_EQ(sql("SELECT o.InvoiceID, o.PayStatusFlag, r.ApprovedAmount FROM APINV o JOIN APINV r "
                  "ON r.InvoiceID = o.VoidInvoiceID AND r.VoidInvoiceID = o.InvoiceID "
                  "WHERE o.InvoiceID < r.InvoiceID ORDER BY o.InvoiceID"),
              "1|P|-100000\n2|P|-50000\n21|P|-7500\n");

    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Invoice History")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(history(w),
                      "INV21 -75.00 voids\nINV1 -1,000.00 voids\nINV2 -500.00 voids\nINV1 1,000.00 voided\n"
                      "INV2 500.00 voided\nINV5 40.00\nINV6 60.00\nINV21 75.00 voided\n");
        })
        .press("?Cancel");
    ASSERT_EQ(APV.OPEN(), 0);
    APV.VendorID = 12;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    GLOBALREQUEST = cl::ChangeRecord;
    UpdateAPVendor();
    APV.CLOSE();
}

}  // namespace
}  // namespace voidtest
