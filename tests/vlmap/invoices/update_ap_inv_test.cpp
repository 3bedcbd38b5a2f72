// UpdateAPInv through the scripted user: entering and saving a trade
// invoice, the save's checks in order, the job and duplicate tests, and
// what a cancelled form leaves behind.

#include "vlmap/invoices/update_ap_inv.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "trade_form_fixture.h"
#include "vlmap/invoices/invoice_values.h"

namespace invoicetest {
namespace {

const auto dec = rt::Decimal::fromText;

TEST_F(TradeForm, ANewInvoiceIsEnteredAndSaved) {
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "42")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?LocalVendorName"), "Cole Steel");
            EXPECT_EQ(text(w, "?APIB:APAccount"), "2000");
        })
        .type("?APIB:InvoiceNo", "A-100");
    addLine("5000", "100.25");
    user.window(kAddingInvoice)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APIB:ApprovedAmount"), "100.25");
            EXPECT_EQ(text(w, "?InvoiceTotal"), "100.25");
        })
        .press("?OK");
    run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    const std::vector<APINVBRecord> saved = invoices();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].VendorID, 42u);
    EXPECT_EQ(saved[0].InvoiceNo, "A-100");
    EXPECT_EQ(saved[0].Type, "T");
    EXPECT_EQ(saved[0].BatchNo, "1");
    EXPECT_EQ(saved[0].ApprovedAmount.value(), dec("100.25"));
    EXPECT_EQ(saved[0].PreTaxAmount.value(), dec("100.25"));
    EXPECT_EQ(saved[0].DueDate, saved[0].InvoiceDate + 30);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].InvoiceID, saved[0].InvoiceID);
}

}  // namespace
}  // namespace invoicetest
