// The invoice forms' account fields take accounts of their own kind: one of
// another kind typed opens the field's chooser, listing that kind only, as
// an account not in the chart does; closing it keeps the cursor on the
// field, choosing puts the account chosen in its place.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/window/window.h"
#include "suite/data/invoice_files.h"
#include "support/chooser_rows.h"
#include "trade_form_fixture.h"

namespace invoicetest {
namespace {

TEST_F(TradeForm, TheCheckingAccountTypedAsTheAPAccountOpensThePayablesChooser) {
    std::vector<std::string> listed;
    user.window(kAddingInvoice)
        .type("?EnteredVendor", "42")
        .type("?APIB:InvoiceNo", "A-200")
        .type("?APIB:APAccount", "1000")
        .window("Select an Accounts Payable Account")
        .inspect([&](rt::Window& w) { listed = vlmtest::chooserRows(w); })
        .press("?Close")
        .window(kAddingInvoice)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?APIB:APAccount")) << "refused: back on the field";
        })
        .type("?APIB:APAccount", "1000")
        .window("Select an Accounts Payable Account")
        .choose("?List", 1)
        .press("?Select")
        .window(kAddingInvoice)
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APIB:APAccount"), "2000"); });
    addLine("5000", "40.00");
    user.window(kAddingInvoice).press("?OK");
    run();
    EXPECT_EQ(listed, std::vector<std::string>{"2000"});
    const std::vector<APINVBRecord> saved = invoices();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].APAccount.str(), "2000");
}

}  // namespace
}  // namespace invoicetest
